; The installer of Tallymoon Reminder, made by make-dist.cmake with makensis. It speaks English
; or German, after the system's language. Defines from the build: VERSION (2.4.3), VERSION4
; (2.4.3.0), PUBLISHER, STAGE (the folder of the files to install), ICON, OUTFILE, and HELP
; when STAGE holds reminder.chm.
;
; Command line: /S installs silently; /NOSTARTUP leaves out the Startup shortcut (the check box
; "Start Tallymoon Reminder when Windows starts", on by default); /D=FOLDER installs elsewhere.
; A running Tallymoon Reminder is ended first (velcast quit). An interactive install starts the
; program from its finish page; a silent one starts it again only when it was running before.
; The uninstaller ends the running program too, and removes the program files, the shortcuts
; and the uninstall entry; the database and the settings in the registry stay.

Unicode true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define APP "Tallymoon Reminder"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TallymoonReminder"
; Held by the running program for as long as it runs (protocol/command_protocol.h).
!define INSTANCE_MUTEX "Tallymoon2Mutex"

Name "${APP}"
Caption "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PUBLISHER}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Var WasRunning

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\reminder.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for every system language but German.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString ProgramSection ${LANG_ENGLISH} "${APP}"
LangString ProgramSection ${LANG_GERMAN} "${APP}"
LangString StartupSection ${LANG_ENGLISH} "Start ${APP} when Windows starts"
LangString StartupSection ${LANG_GERMAN} "${APP} mit Windows starten"
LangString HelpLink ${LANG_ENGLISH} "${APP} Help"
LangString HelpLink ${LANG_GERMAN} "${APP} Hilfe"
LangString UninstallLink ${LANG_ENGLISH} "Uninstall ${APP}"
LangString UninstallLink ${LANG_GERMAN} "${APP} deinstallieren"
LangString StillRunning ${LANG_ENGLISH} "${APP} is still running.$\r$\n$\r$\nPlease end it (right-click its window and choose Exit), then click Retry."
LangString StillRunning ${LANG_GERMAN} "${APP} läuft noch.$\r$\n$\r$\nBitte beenden Sie es (Rechtsklick auf sein Fenster, dann Beenden) und klicken Sie auf Wiederholen."

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) ${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

; Ends a running Tallymoon Reminder with the quit word, sent by the velcast at the path in $0,
; and waits up to 10 s for the process to end; sets $WasRunning to 1 when one ran. Asks the
; user to end it by hand when it still runs (a silent run gives up) and aborts on Cancel.
!macro END_RUNNING_PROGRAM un
Function ${un}EndRunningProgram
    StrCpy $WasRunning 0
    Call ${un}ProgramRuns
    Pop $1
    ${If} $1 == 0
        Return
    ${EndIf}
    StrCpy $WasRunning 1
    ${Do}
        nsExec::Exec '"$0" quit'
        Pop $1
        StrCpy $2 0
        ${Do}
            Call ${un}ProgramRuns
            Pop $1
            ${If} $1 == 0
                Return
            ${EndIf}
            Sleep 100
            IntOp $2 $2 + 1
        ${LoopUntil} $2 >= 100
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY again
        Abort
    again:
    ${Loop}
FunctionEnd

; Pushes 1 while the program's instance mutex exists, else 0.
Function ${un}ProgramRuns
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .r9'
    ${If} $9 == 0
        Push 0
    ${Else}
        System::Call 'kernel32::CloseHandle(p r9)'
        Push 1
    ${EndIf}
FunctionEnd
!macroend
!insertmacro END_RUNNING_PROGRAM ""
!insertmacro END_RUNNING_PROGRAM "un."

Section "$(ProgramSection)" ProgramSection
    SectionIn RO
    InitPluginsDir
    File "/oname=$PLUGINSDIR\velcast.exe" "${STAGE}/velcast.exe"
    StrCpy $0 "$PLUGINSDIR\velcast.exe"
    Call EndRunningProgram

    SetOutPath "$INSTDIR"
    File "${STAGE}/reminder.exe"
    File "${STAGE}/velcast.exe"
!ifdef HELP
    File "${STAGE}/reminder.chm"
!endif
    File "${STAGE}/README.txt"
    File "${STAGE}/zlib-license.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The Start-menu folder for every user, like the program folder.
    SetShellVarContext all
    CreateDirectory "$SMPROGRAMS\${APP}"
    Delete "$SMPROGRAMS\${APP}\*.lnk"
    CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\reminder.exe"
!ifdef HELP
    CreateShortcut "$SMPROGRAMS\${APP}\$(HelpLink).lnk" "$INSTDIR\reminder.chm"
!endif
    CreateShortcut "$SMPROGRAMS\${APP}\$(UninstallLink).lnk" "$INSTDIR\uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\reminder.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    IntFmt $1 "0x%08X" $1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

; The Startup shortcut of the user who installs.
Section "$(StartupSection)" StartupSection
    SetShellVarContext current
    CreateShortcut "$SMSTARTUP\${APP}.lnk" "$INSTDIR\reminder.exe"
SectionEnd

Section "-Finish"
    ; Installed again without the check box: the program no longer starts with Windows.
    ${IfNot} ${SectionIsSelected} ${StartupSection}
        SetShellVarContext current
        Delete "$SMSTARTUP\${APP}.lnk"
    ${EndIf}
    ${If} ${Silent}
    ${AndIf} $WasRunning == 1
        SetOutPath "$INSTDIR"
        Exec '"$INSTDIR\reminder.exe"'
    ${EndIf}
SectionEnd

; After the sections: it names one.
Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/NOSTARTUP" $1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${StartupSection}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    StrCpy $0 "$INSTDIR\velcast.exe"
    Call un.EndRunningProgram

    ; Only what the installer put there: a database kept in the program folder stays, and
    ; with it the folder.
    Delete "$INSTDIR\reminder.exe"
    Delete "$INSTDIR\velcast.exe"
    Delete "$INSTDIR\reminder.chm"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\zlib-license.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    SetShellVarContext all
    Delete "$SMPROGRAMS\${APP}\*.lnk"
    RMDir "$SMPROGRAMS\${APP}"
    SetShellVarContext current
    Delete "$SMSTARTUP\${APP}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
