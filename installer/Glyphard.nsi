; The Glyphard installer and uninstaller (built by scripts/release.sh, UTF-8 input).
; Defines from the build: ARCH (x64 or x86), VERSION, STAGE (the signed programs, the installed
; manifest, installed-files.exe, library-folders.exe and Glyphard.ico), ART (make_installer_art.py's pictures), OUTFILE, SIGN (signs the file named last, in
; place) and CATALOGUE_BASE (the encoded name of the catalogue fonts' folder).

Unicode true
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh
!include WinMessages.nsh

!define PRODUCT "Glyphard"
!define PUBLISHER "Hanvara"
!define UNINSTALLER "Uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Glyphard"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define FONTS_KEY "Software\Microsoft\Windows NT\CurrentVersion\Fonts"
!define SETTINGS_KEY "Software\Hanvara\Glyphard"
!define PACKAGE_CLASS "Glyphard.Package"
!define CLASSES "Software\Classes"
; A minute before the user is asked whether to try again (a silent run stops).
!define CLOSE_WAIT_SECONDS 60

Name "${PRODUCT}"
OutFile "${OUTFILE}"
!if ${ARCH} == x64
    Target amd64-unicode
    InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else
    Target x86-unicode
    InstallDir "$PROGRAMFILES\${PRODUCT}"
!endif
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} 설치 프로그램"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "© ${PUBLISHER}"

; Both programs are signed as soon as they are written, with the release's certificate.
!uninstfinalize '"${SIGN}" "%1"' = 0
!finalize '"${SIGN}" "%1"' = 0

!define MUI_ICON "${STAGE}\Glyphard.ico"
!define MUI_UNICON "${STAGE}\Glyphard.ico"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${ART}\header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${ART}\header.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${ART}\side.bmp"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_FINISHPAGE_RUN "$INSTDIR\Glyphard.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Glyphard 실행"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckChosenFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "Glyphard를 제거합니다. 내 폰트 라이브러리는 아래에서 고르지 않으면 그대로 남습니다."
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "제거할 항목:"
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Korean"
; The Korean interface font of current Windows, not the language file's older one.
SetFont /LANG=${LANG_KOREAN} "맑은 고딕" 9

; ---------------------------------------------------------------------------------------------
; Shared by the installer and the uninstaller.

; Closes the installation's running updater and main program the way they close themselves (the
; updater finishes what it installs, the main program saves the library and releases its fonts),
; with close-programs: it knows them by their processes, the program files of $INSTDIR, since any
; program can take their mutex and window names first.
!macro DEFINE_CLOSE_PROGRAMS prefix
Function ${prefix}CloseRunningPrograms
    InitPluginsDir
    File "/oname=$PLUGINSDIR\close-programs.exe" "${STAGE}\close-programs.exe"
    ${Do}
        ClearErrors
        ExecWait '"$PLUGINSDIR\close-programs.exe" "$INSTDIR" ${CLOSE_WAIT_SECONDS}' $0
        ${IfNot} ${Errors}
        ${AndIf} $0 == 0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Glyphard가 아직 실행 중입니다.$\r$\n프로그램을 닫은 뒤 다시 시도하세요." /SD IDCANCEL IDRETRY retry
        Abort "Glyphard가 실행 중이어서 중단했습니다."
        retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_PROGRAMS ""
!insertmacro DEFINE_CLOSE_PROGRAMS "un."

; The folder helper (installer/LibraryFoldersMain.cpp) in the plug-ins folder.
!macro DEFINE_FOLDER_HELPER prefix
Function ${prefix}ExtractFolderHelper
    InitPluginsDir
    ${IfNot} ${FileExists} "$PLUGINSDIR\library-folders.exe"
        File "/oname=$PLUGINSDIR\library-folders.exe" "${STAGE}\library-folders.exe"
    ${EndIf}
FunctionEnd
!macroend
!insertmacro DEFINE_FOLDER_HELPER ""
!insertmacro DEFINE_FOLDER_HELPER "un."

!macro USE_PROGRAM_VIEW
    !if ${ARCH} == x64
        SetRegView 64
    !else
        SetRegView 32
    !endif
!macroend

; ---------------------------------------------------------------------------------------------
; Installer

Function .onInit
    !if ${ARCH} == x64
        ${IfNot} ${RunningX64}
            MessageBox MB_OK|MB_ICONSTOP "이 설치 프로그램은 64비트 Windows용입니다. 32비트용 설치 프로그램을 사용하세요." /SD IDOK
            Abort
        ${EndIf}
    !endif
    !insertmacro USE_PROGRAM_VIEW
    SetShellVarContext all
FunctionEnd

; The value the command line ($0) gives for the option on the stack ("/NAME="): the text after
; it up to the next blank, without quotes. Leaves the value and then "1" on the stack, or "0".
; (The values are addresses, channel names and numbers: none holds a blank; GetOptions would end
; an address at its first "/".)
Function OptionValue
    Exch $1
    Push $2
    Push $3
    Push $4
    Push $5
    StrLen $3 $1
    StrCpy $2 0
    ${Do}
        StrCpy $4 $0 $3 $2
        ${If} $4 == ""
            Pop $5
            Pop $4
            Pop $3
            Pop $2
            Pop $1
            Push "0"
            Return
        ${EndIf}
        ${If} $4 == $1
            ${ExitDo}
        ${EndIf}
        IntOp $2 $2 + 1
    ${Loop}
    IntOp $2 $2 + $3
    StrCpy $4 ""
    ${Do}
        StrCpy $5 $0 1 $2
        ${If} $5 == ""
        ${OrIf} $5 == " "
            ${ExitDo}
        ${EndIf}
        ${If} $5 != '"'
            StrCpy $4 "$4$5"
        ${EndIf}
        IntOp $2 $2 + 1
    ${Loop}
    StrCpy $1 $4
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Exch $1
    Push "1"
FunctionEnd

; Writes a value of the settings key when the command line gives it as /NAME=VALUE.
!macro WRITE_MACHINE_SETTING NAME
    Push "/${NAME}="
    Call OptionValue
    Pop $1
    ${If} $1 == "1"
        Pop $1
        WriteRegStr HKLM "${SETTINGS_KEY}" "${NAME}" $1
    ${EndIf}
!macroend

Function WriteMachineSettings
    ${GetParameters} $0
    !insertmacro WRITE_MACHINE_SETTING GlyphardURL
    !insertmacro WRITE_MACHINE_SETTING FontFileURL
    !insertmacro WRITE_MACHINE_SETTING UpdateURL
    !insertmacro WRITE_MACHINE_SETTING UpdatePermission
    !insertmacro WRITE_MACHINE_SETTING HanvaFontURL
    !insertmacro WRITE_MACHINE_SETTING AnswerLimitMB
    !insertmacro WRITE_MACHINE_SETTING UnzipEntryLimitMB
    !insertmacro WRITE_MACHINE_SETTING FontFileLimitMB
    !insertmacro WRITE_MACHINE_SETTING ArchiveLimitMB
    !insertmacro WRITE_MACHINE_SETTING ArchiveUnpackLimitMB
    !insertmacro WRITE_MACHINE_SETTING UpdateFileLimitMB
FunctionEnd

; The elevated program loads its library from its folder and writes its documents there: a folder
; chosen on the folder page or with /D= gets the library folders' rights, and one a standard user
; controls (a link, another user's folder) or one holding other files is refused.
; COMMAND is check-program or program; a refusal aborts (on the folder page: stays on it).
!macro REFUSE_UNFIT_FOLDER COMMAND
    Call ExtractFolderHelper
    ClearErrors
    ExecWait '"$PLUGINSDIR\library-folders.exe" ${COMMAND} "$INSTDIR"' $0
    ${If} ${Errors}
        StrCpy $0 5
    ${EndIf}
    ${If} $0 == 3
        MessageBox MB_OK|MB_ICONSTOP "$INSTDIR$\r$\n$\r$\n이 폴더는 다른 곳을 가리키는 링크이거나 다른 사용자의 폴더여서 설치할 수 없습니다. 다른 폴더를 고르세요." /SD IDOK
        Abort
    ${ElseIf} $0 == 4
        MessageBox MB_OK|MB_ICONSTOP "$INSTDIR$\r$\n$\r$\n이 폴더에는 다른 파일이 있어 설치할 수 없습니다. 비어 있는 폴더나 새 폴더를 고르세요." /SD IDOK
        Abort
    ${ElseIf} $0 != 0
        MessageBox MB_OK|MB_ICONSTOP "$INSTDIR$\r$\n$\r$\n설치 폴더를 만들 수 없습니다." /SD IDOK
        Abort
    ${EndIf}
!macroend

Function CheckChosenFolder
    !insertmacro REFUSE_UNFIT_FOLDER check-program
FunctionEnd

Section "Glyphard" SecProgram
    SectionIn RO
    Call CloseRunningPrograms
    !insertmacro REFUSE_UNFIT_FOLDER program
    SetOutPath "$INSTDIR"
    File "${STAGE}\Glyphard.exe"
    File "${STAGE}\GlyphardDll.dll"
    File "${STAGE}\GlyphardUpdater.exe"
    ; The installed manifest is the service's manifest of this release: the first update check
    ; finds the same release and downloads nothing.
    File "${STAGE}\GlyphardUpdater.dat"
    CreateDirectory "$INSTDIR\images"
    ; What an earlier installation's updater left behind would replace the programs just
    ; installed (a pending updater copy is put in place at the next start).
    RMDir /r "$INSTDIR\update"
    CreateDirectory "$INSTDIR\update"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ; The library folders exist, with their rights, before anyone could plant one.
    ExecWait '"$PLUGINSDIR\library-folders.exe" library'

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Glyphard.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} 제거.lnk" "$INSTDIR\${UNINSTALLER}"

    ; A double-click on a package file ("Package.pck") installs it.
    WriteRegStr HKLM "${CLASSES}\.pck" "" "${PACKAGE_CLASS}"
    WriteRegStr HKLM "${CLASSES}\${PACKAGE_CLASS}" "" "Glyphard 폰트 패키지"
    WriteRegStr HKLM "${CLASSES}\${PACKAGE_CLASS}\DefaultIcon" "" "$INSTDIR\Glyphard.exe,0"
    WriteRegStr HKLM "${CLASSES}\${PACKAGE_CLASS}\shell\open\command" "" '"$INSTDIR\Glyphard.exe" install "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; Whom the programs talk to, what they read and the update channel come from the machine's
    ; key alone (common/settings/SettingSources.h): each one the command line gives is written,
    ; the others keep what an earlier installation or an administrator stored, else the
    ; programs' defaults stand.
    Call WriteMachineSettings

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Glyphard.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; ---------------------------------------------------------------------------------------------
; Uninstaller

Var CatalogueBase
Var PackageBase


; Deletes the files the installed manifest lists (a later update may have added some), by the
; updater's own rules, so nothing outside the program folder and none of the user's documents.
Function un.DeleteManifestFiles
    InitPluginsDir
    File "/oname=$PLUGINSDIR\installed-files.exe" "${STAGE}\installed-files.exe"
    ExecWait '"$PLUGINSDIR\installed-files.exe" "$INSTDIR\GlyphardUpdater.dat" "$PLUGINSDIR\installed.txt"' $0
    ${If} $0 != 0
        Return
    ${EndIf}
    FileOpen $1 "$PLUGINSDIR\installed.txt" r
    ${If} $1 == ""
        Return
    ${EndIf}
    ${Do}
        ClearErrors
        FileReadUTF16LE $1 $2
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        ; Without the line's end.
        ${Do}
            StrCpy $3 $2 1 -1
            ${If} $3 == "$\r"
            ${OrIf} $3 == "$\n"
                StrCpy $2 $2 -1
            ${Else}
                ${ExitDo}
            ${EndIf}
        ${Loop}
        ${If} $2 != ""
            Delete "$INSTDIR\$2"
            ; A subfolder of the release goes once it is empty.
            ${GetParent} "$2" $3
            ${If} $3 != ""
                RMDir "$INSTDIR\$3"
            ${EndIf}
        ${EndIf}
    ${Loop}
    FileClose $1
FunctionEnd

; Removes the Fonts values of ROOT whose file lies in one of the library's font folders: the
; values this program wrote. Any other value stays, whatever its name.
!macro DELETE_LIBRARY_FONT_VALUES ROOT
    StrCpy $4 0
    ${Do}
        ClearErrors
        EnumRegValue $5 ${ROOT} "${FONTS_KEY}" $4
        ${If} ${Errors}
        ${OrIf} $5 == ""
            ${ExitDo}
        ${EndIf}
        ReadRegStr $6 ${ROOT} "${FONTS_KEY}" $5
        StrLen $7 "$PackageBase\"
        StrCpy $8 $6 $7
        StrLen $7 "$CatalogueBase\"
        StrCpy $9 $6 $7
        ${If} $8 == "$PackageBase\"
        ${OrIf} $9 == "$CatalogueBase\"
            DeleteRegValue ${ROOT} "${FONTS_KEY}" $5
        ${Else}
            IntOp $4 $4 + 1
        ${EndIf}
    ${Loop}
!macroend

; Takes every registered copy of FOLDER out of the system font table before it is deleted. A
; FOLDER that is a link (or missing) holds no copy of ours: what it leads to is left alone.
!macro RELEASE_REGISTERED_COPIES FOLDER
    System::Call 'kernel32::GetFileAttributesW(w "${FOLDER}") i.r3'
    IntOp $3 $3 & 0x400
    ${If} $3 == 0
        FindFirst $0 $1 "${FOLDER}\*"
        ${DoWhile} $1 != ""
            ${IfNot} ${FileExists} "${FOLDER}\$1\*"
                System::Call 'gdi32::RemoveFontResourceW(w "${FOLDER}\$1") i.r2'
            ${EndIf}
            FindNext $0 $1
        ${Loop}
        FindClose $0
    ${EndIf}
!macroend

Section "-un.Glyphard"
    Call un.CloseRunningPrograms

    DeleteRegValue HKLM "${RUN_KEY}" "${PRODUCT}"
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
    nsExec::Exec '"$SYSDIR\schtasks.exe" /Delete /TN HanvaGlyphard /F'
    Pop $0

    Call un.DeleteManifestFiles
    Delete "$INSTDIR\Glyphard.exe"
    Delete "$INSTDIR\GlyphardDll.dll"
    Delete "$INSTDIR\GlyphardUpdater.exe"
    Delete "$INSTDIR\GlyphardUpdater.dat"
    Delete "$INSTDIR\GHlog.txt"
    RMDir /r "$INSTDIR\update"
    RMDir /r "$INSTDIR\ext\Scriblet"
    RMDir "$INSTDIR\ext"

    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} 제거.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"

    ; The package files' association goes only while it is still ours.
    ReadRegStr $0 HKLM "${CLASSES}\.pck" ""
    ${If} $0 == "${PACKAGE_CLASS}"
        DeleteRegValue HKLM "${CLASSES}\.pck" ""
        DeleteRegKey /ifempty HKLM "${CLASSES}\.pck"
    ${EndIf}
    DeleteRegKey HKLM "${CLASSES}\${PACKAGE_CLASS}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "un.내 폰트 라이브러리도 삭제 (문서, 보관된 폰트, 설정)" SecLibrary
    !insertmacro RELEASE_REGISTERED_COPIES "$PackageBase"
    !insertmacro RELEASE_REGISTERED_COPIES "$CatalogueBase"
    SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=2000
    !insertmacro DELETE_LIBRARY_FONT_VALUES HKLM
    !insertmacro DELETE_LIBRARY_FONT_VALUES HKCU
    ; Not RMDir /r: it would follow a link planted in the library and delete what it leads to.
    Call un.ExtractFolderHelper
    ExecWait '"$PLUGINSDIR\library-folders.exe" remove "$PackageBase" "$CatalogueBase" "$INSTDIR\images"'

    Delete "$INSTDIR\Package.dat"
    Delete "$INSTDIR\Package.dat.bad"
    Delete "$INSTDIR\*.info"
    Delete "$INSTDIR\Config.cfg"
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\Hanvara"
    DeleteRegKey /ifempty HKCU "Software\Hanvara"
SectionEnd

; After the sections, whose numbers it uses.
Function un.onInit
    !insertmacro USE_PROGRAM_VIEW
    ; In the all-users context $APPDATA is the all-users application-data folder.
    SetShellVarContext all
    StrCpy $PackageBase "$APPDATA\GH"
    StrCpy $CatalogueBase "$APPDATA\${CATALOGUE_BASE}"
    ; A silent uninstall removes the library only when asked: /REMOVELIBRARY.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVELIBRARY" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecLibrary}
    ${EndIf}
FunctionEnd

Section "-un.Finish"
    RMDir "$INSTDIR\images"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
SectionEnd
