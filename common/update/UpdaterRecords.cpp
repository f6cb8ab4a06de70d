#include "common/update/UpdaterRecords.h"

#include "common/update/UpdateManifest.h"
#include "common/xml/XmlNode.h"

namespace common::update {

FailedRelease DescribeFailedRelease(const XmlNode& offered, const InstallFailure& failure) {
    return FailedRelease{XmlGetChildValue(&offered, L"UPDATEDATE"), XmlGetChildValue(&offered, L"VERSION"), failure,
                         ManifestText(offered)};
}

void WriteFailedRelease(const FailedRelease& release, XmlNode& root) {
    root.Close();
    root.name = L"UPDATEFAILURE";
    root.AppendChild(L"UPDATEDATE", release.updateDate);
    root.AppendChild(L"VERSION", release.version);
    root.AppendChild(L"FILENAME", release.failure.fileName);
    root.AppendChild(L"REASON", release.failure.reason);
    root.AppendChild(L"MANIFEST", release.manifest);
}

FailedRelease ReadFailedRelease(const XmlNode& root) {
    return FailedRelease{XmlGetChildValue(&root, L"UPDATEDATE"), XmlGetChildValue(&root, L"VERSION"),
                         InstallFailure{XmlGetChildValue(&root, L"FILENAME"), XmlGetChildValue(&root, L"REASON")},
                         XmlGetChildValue(&root, L"MANIFEST")};
}

bool IsSameRelease(const FailedRelease& release, const XmlNode& offered) {
    return !release.manifest.empty() && release.manifest == ManifestText(offered);
}

void WriteInstallJournal(const InstallJournal& journal, XmlNode& root) {
    root.Close();
    root.name = L"UPDATEJOURNAL";
    root.AppendChild(L"MANIFEST", journal.manifest);
    XmlNode* list = root.AppendChild(L"FILELIST", L"");
    for (const JournalEntry& entry : journal.files) {
        XmlNode* file = list->AppendChild(L"FILE", L"");
        file->AppendChild(L"FILENAME", entry.fileName);
        file->AppendChild(L"MOVEDOLD", entry.movedOld ? L"1" : L"0");
    }
}

InstallJournal ReadInstallJournal(const XmlNode& root) {
    InstallJournal journal;
    journal.manifest = XmlGetChildValue(&root, L"MANIFEST");
    if (const XmlNode* list = XmlFindChild(&root, L"FILELIST")) {
        for (const XmlNode* file : list->GetChildren()) {
            journal.files.push_back(
                JournalEntry{XmlGetChildValue(file, L"FILENAME"), XmlGetChildValue(file, L"MOVEDOLD") == L"1"});
        }
    }
    return journal;
}

}  // namespace common::update
