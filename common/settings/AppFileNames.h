#pragma once
// Fixed names of the program: its files and folders (relative to the program folder), its
// registry key, and the names a second copy uses to find the first.

namespace common {

inline constexpr wchar_t kAppName[] = L"Glyphard";
inline constexpr wchar_t kSingleInstanceMutexName[] = L"Glyphard";
inline constexpr wchar_t kMainWindowClassName[] = L"__H_Glyphard__";
inline constexpr wchar_t kMainWindowTitle[] = L"Glyphard";

inline constexpr wchar_t kRegistryKey[] = L"Software\\Hanvara\\Glyphard";
inline constexpr wchar_t kConfigSection[] = L"General";

inline constexpr wchar_t kLogFileName[] = L"GHlog.txt";
inline constexpr wchar_t kConfigFileName[] = L"Config.cfg";
inline constexpr wchar_t kPackageDocumentName[] = L"Package.dat";
inline constexpr wchar_t kUpdateFolderName[] = L"update";
inline constexpr wchar_t kDownloadedManifestName[] = L"update\\GlyphardUpdater.dat";
inline constexpr wchar_t kPendingUpdaterArchiveName[] = L"update\\GlyphardUpdater.exe.zip";
// The updater's own records in "update": the release it could not install and why (the main
// program does not ask about that release again), and the journal of an install in progress
// with the folder of the files it moved aside (put back after a failure or a crash).
inline constexpr wchar_t kUpdateFailureName[] = L"update\\UpdateFailure.dat";
inline constexpr wchar_t kInstallJournalName[] = L"update\\UpdateJournal.dat";
inline constexpr wchar_t kPreviousFilesFolderName[] = L"update\\previous";
inline constexpr wchar_t kUpdaterProgramName[] = L"GlyphardUpdater.exe";
inline constexpr wchar_t kInstalledManifestName[] = L"GlyphardUpdater.dat";
inline constexpr wchar_t kMainProgramName[] = L"Glyphard.exe";
// The argument the updater restarts the main program with: no update check in that run.
inline constexpr wchar_t kNoUpdateArgument[] = L"noupdate";
// Held by a running updater: a second one ends at once.
inline constexpr wchar_t kUpdaterMutexName[] = L"GlyphardUpdater";
// The updater's window (of the system dialog class), which the installer closes.
inline constexpr wchar_t kUpdaterWindowTitle[] = L"Glyphard Updater";

}  // namespace common
