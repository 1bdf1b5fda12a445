; The Lexidrop installer: a per-user installation in German that needs no
; administrator rights. makensis reads this file as UTF-8 (installer/
; make-setup passes -INPUTCHARSET UTF8) and gets from the build:
;   VERSION        the project version as written, VERSION_FIELDS its four
;                  numbers (1.1 is 1.1.0.0)
;   START_EXE      lexidrop-start.exe as built
;   RESIDENT_EXE   the resident program to ship, RESIDENT_NAME its file name
;                  and RESIDENT_LOG the log the stand-in keeps beside it
;   ICON           the programs' icon
;   PICTURES       the folder of the pictures of the first and last pages
;   OUTFILE        where the installer goes
; and, from ./release only:
;   SIGN           a command that signs the file it is given in place; the
;                  uninstaller and the installer are signed with it
;   PLUGIN_DIR     a folder of signed copies of the plug-ins
;
; Switches: /S installs silently and starts nothing, /D=FOLDER (last,
; unquoted) names the folder. /ASIFELEVATED makes the installer behave as it
; does when started with administrator rights, for the tests, which cannot
; start it so. The uninstaller takes /S and /REMOVESETTINGS.
; Exit codes: 0 done; 1 cancelled by the user; 2 nothing installed, because
; a program of the installation still runs, the folder holds a file that is
; not ours, the earlier installation could not be removed or the settings
; could not be written; 3 a file could not be written (the installation is
; incomplete, a new attempt completes it).

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all
; Sharp at every scale: Windows would otherwise stretch the pages, text
; and pictures alike, beyond 100 %. The pictures are drawn per scale.
ManifestDPIAware true

!ifdef PLUGIN_DIR
  !addplugindir /x86-unicode "${PLUGIN_DIR}"
!endif
!ifdef SIGN
  !finalize '"${SIGN}" "%1"' = 0
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!define PRODUCT "Lexidrop"
!define COMPANY "Vintrel"
!define COMPANY_KEY "Software\${COMPANY}"
; Shared with the resident program and the start screen.
!define SETTINGS_KEY "${COMPANY_KEY}\release 1"
!define SETTINGS_BACKUP "${COMPANY_KEY}\release 1 (Sicherung)"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define START_NAME "lexidrop-start.exe"
!define START_MENU "$SMPROGRAMS\${PRODUCT}"
!define SHORTCUT_RESIDENT "${START_MENU}\Lexidrop.lnk"
!define SHORTCUT_START "${START_MENU}\Lexidrop einrichten.lnk"
!define HKCU_HANDLE 0x80000001

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; A reinstall offers the folder of the installation it replaces.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION_FIELDS}"
VIFileVersion "${VERSION_FIELDS}"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© ${COMPANY}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

; The folder of the installation that the uninstall entry names, if any.
Var OldDir
; 1 when the installer runs with more rights than the user's desktop.
Var Elevated
; The account the installer runs as, whose profile it writes.
Var Account
Var ForWhom
Var FinishNote

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURES}\setup_wizard_100.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${PICTURES}\setup_wizard_100.bmp"

!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert ${PRODUCT} ${VERSION} für $ForWhom\
  $\r$\n$\r$\n${PRODUCT} zeigt die Übersetzung eines Wortes, sobald Sie es mit der \
  gewählten Maustaste anklicken.$\r$\n$\r$\n$_CLICK"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WelcomeShow
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$FinishNote"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${START_NAME}"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} jetzt einrichten"
!define MUI_FINISHPAGE_RUN_FUNCTION StartStartScreen
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.ConfirmPage un.ConfirmLeave
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.FinishShow
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "German"

; Windows refuses to open a running program's file for writing, and so does
; Wine (a sharing violation; deleting it is refused too, renaming is not).
; Left to itself, the extraction fails on that file alone. So both programs
; are asked the same before anything is touched; the user closes what runs
; and tries again. Silently there is nobody to ask, and the installation
; ends with exit code 2. The installer and the uninstaller each need a copy.
!macro BUSY_CHECK PREFIX
  ; $R1: a file of the installation; adds $R2 to the list in $R0 when the
  ; file exists and cannot be opened for writing. FileOpen "a" changes
  ; nothing in it.
  Function ${PREFIX}NoteIfInUse
    IfFileExists "$R1" 0 done
    ClearErrors
    FileOpen $R3 "$R1" a
    IfErrors 0 free
    StrCpy $R0 "$R0$\r$\n    $R2"
    Goto done
  free:
    FileClose $R3
  done:
  FunctionEnd

  ; $R5: the folder of the installation.
  Function ${PREFIX}EnsureNothingRuns
  retry:
    StrCpy $R0 ""
    StrCpy $R1 "$R5\${START_NAME}"
    StrCpy $R2 "${PRODUCT}-Einführung (${START_NAME})"
    Call ${PREFIX}NoteIfInUse
    StrCpy $R1 "$R5\${RESIDENT_NAME}"
    StrCpy $R2 "${PRODUCT} (${RESIDENT_NAME})"
    Call ${PREFIX}NoteIfInUse
    StrCmp $R0 "" done
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Bitte schließen Sie zuerst:$\r$\n$R0\
      $\r$\n$\r$\nKlicken Sie dann auf „Wiederholen“. Bis dahin bleibt alles, wie es ist." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort "Abgebrochen: ${PRODUCT} läuft noch."
  done:
  FunctionEnd
!macroend
!insertmacro BUSY_CHECK ""
!insertmacro BUSY_CHECK "un."

Function .onInit
  ReadRegStr $OldDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
  Call DecideElevation
FunctionEnd

; $0 a process handle; $1 becomes 1 when its token is elevated, 0 when not,
; empty when the token cannot be read.
Function ProcessElevation
  StrCpy $1 ""
  ; TOKEN_QUERY; TokenElevation (20) is a DWORD.
  System::Call 'advapi32::OpenProcessToken(p r0, i 8, *p .r2) i .r3'
  ${If} $3 <> 0
    System::Call 'advapi32::GetTokenInformation(p r2, i 20, *i .r4, i 4, *i .r5) i .r3'
    ${If} $3 <> 0
      StrCpy $1 $4
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
  ${EndIf}
FunctionEnd

; Started with administrator rights ("Als Administrator ausführen", or
; another account's credentials on a managed PC), the installer writes into
; the profile of the account it runs as, and whatever its last page starts
; runs elevated too: a resident program with higher rights than the start
; screen never receives its change notices. What matters is having more
; rights than the desktop, which starts the start screen and the resident
; program later: so the installer's token is compared with the shell's.
; With User Account Control off both are elevated and nothing is amiss; a
; shell whose token cannot be read belongs to another account. Without a
; shell window there is no desktop to differ from: so it is under Wine,
; which gives every process the same elevated token.
Function DecideElevation
  StrCpy $Elevated 0
  System::Call 'advapi32::GetUserNameW(w .r0, *i ${NSIS_MAX_STRLEN}) i'
  StrCpy $Account $0
  ClearErrors
  ${GetOptions} $CMDLINE "/ASIFELEVATED" $0
  ${IfNot} ${Errors}
    StrCpy $Elevated 1
  ${Else}
    StrCpy $0 -1 ; this process
    Call ProcessElevation
    System::Call 'user32::GetShellWindow() p .r6'
    ${If} $1 == 1
    ${AndIf} $6 <> 0
      System::Call 'user32::GetWindowThreadProcessId(p r6, *i .r7)'
      ; PROCESS_QUERY_LIMITED_INFORMATION
      System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r7) p .r0'
      StrCpy $1 ""
      ${If} $0 <> 0
        Call ProcessElevation
        System::Call 'kernel32::CloseHandle(p r0)'
      ${EndIf}
      ${If} $1 != 1
        StrCpy $Elevated 1
      ${EndIf}
    ${EndIf}
  ${EndIf}

  ${If} $Elevated == 1
    StrCpy $ForWhom "das Benutzerkonto „$Account“: Das Installationsprogramm läuft mit \
      Administratorrechten, und es richtet ${PRODUCT} für dieses Konto ein (Einstellungen, \
      Startmenü, Liste der installierten Apps), nicht unbedingt für Ihres.$\r$\n$\r$\nUm \
      ${PRODUCT} für Ihr eigenes Konto zu installieren, brechen Sie ab und starten Sie das \
      Installationsprogramm ohne „Als Administrator ausführen“."
    StrCpy $FinishNote "${PRODUCT} wurde für das Benutzerkonto „$Account“ installiert.\
      $\r$\n$\r$\nStarten Sie es als dieser Benutzer und ohne Administratorrechte über \
      „Lexidrop einrichten“ im Startmenü."
  ${Else}
    StrCpy $ForWhom "Ihr Benutzerkonto; Administratorrechte sind dafür nicht nötig."
    StrCpy $FinishNote "${PRODUCT} wurde auf Ihrem Computer installiert.$\r$\n$\r$\nKlicken Sie \
      auf Fertigstellen, um den Installationsassistenten zu schließen."
  ${EndIf}
FunctionEnd

; $R0 becomes the list of files in $INSTDIR that are not ours. The folder
; the uninstall entry names holds what an installation of ours put there;
; in any other folder, a file of one of our names belongs to someone else
; (another program's uninstall.exe, say) and is neither overwritten nor,
; later, deleted by our uninstaller.
Function FindForeignFiles
  StrCpy $R0 ""
  StrCmp $INSTDIR $OldDir done
  !macro NOTE_IF_PRESENT NAME
    IfFileExists "$INSTDIR\${NAME}" 0 +2
    StrCpy $R0 "$R0$\r$\n    ${NAME}"
  !macroend
  !insertmacro NOTE_IF_PRESENT "${START_NAME}"
  !insertmacro NOTE_IF_PRESENT "${RESIDENT_NAME}"
  !insertmacro NOTE_IF_PRESENT "${RESIDENT_LOG}"
  !insertmacro NOTE_IF_PRESENT "uninstall.exe"
done:
FunctionEnd

!define FOREIGN_FILES_TEXT "Im Ordner $INSTDIR liegt schon, was nicht von ${PRODUCT} \
  stammt:$R0$\r$\n$\r$\n${PRODUCT} überschreibt es nicht."

Function DirectoryLeave
  Call FindForeignFiles
  StrCmp $R0 "" done
  MessageBox MB_OK|MB_ICONEXCLAMATION "${FOREIGN_FILES_TEXT} Bitte wählen Sie einen anderen \
    Ordner."
  Abort
done:
FunctionEnd

; $R1 value name, $R2 number: stores the DWORD only when the settings key
; holds no value of that name; one of any other type, or one that cannot be
; read, stays as it is. Asked by name: the key's unnamed default value
; would read as the end of a list of names.
Function SetDwordIfMissing
  ; RRF_RT_ANY | RRF_NOEXPAND, no data wanted: only whether it is there.
  System::Call 'advapi32::RegGetValueW(p ${HKCU_HANDLE}, w "${SETTINGS_KEY}", w R1, \
    i 0x1000FFFF, p 0, p 0, p 0) i .R3'
  ; ERROR_FILE_NOT_FOUND
  StrCmp $R3 2 0 +2
  WriteRegDWORD HKCU "${SETTINGS_KEY}" $R1 $R2
FunctionEnd

; The installation in $OldDir goes before one in another folder comes:
; otherwise its programs and uninstaller stay behind, and that uninstaller
; later takes the new installation's shortcuts and uninstall entry with
; it. Its own uninstaller removes it, in place (so that it can be waited
; for) and silently, which keeps the settings. An uninstaller made before
; that rule deleted them: the key is copied aside and comes back if it went.
Function RemoveEarlierInstallation
  IfFileExists "$OldDir\uninstall.exe" 0 done
  DeleteRegKey HKCU "${SETTINGS_BACKUP}"
  System::Call 'advapi32::RegCreateKeyExW(p ${HKCU_HANDLE}, w "${SETTINGS_BACKUP}", i 0, p 0, \
    i 0, i 0xF003F, p 0, *p .r1, p 0) i .r0'
  System::Call 'advapi32::RegCopyTreeW(p ${HKCU_HANDLE}, w "${SETTINGS_KEY}", p r1) i .r2'
  System::Call 'advapi32::RegCloseKey(p r1)'

  ClearErrors
  ExecWait '"$OldDir\uninstall.exe" /S _?=$OldDir' $R0
  IfErrors failed
  StrCmp $R0 0 0 failed
  ; Run in place, it could not delete itself.
  Delete "$OldDir\uninstall.exe"
  RMDir "$OldDir"

  ; ERROR_SUCCESS from the copy: the key existed. Is it still there?
  ${If} $2 == 0
    System::Call 'advapi32::RegGetValueW(p ${HKCU_HANDLE}, w "${SETTINGS_KEY}", p 0, \
      i 0x1000FFFF, p 0, p 0, p 0) i .r3'
    ${If} $3 == 2
      System::Call 'advapi32::RegCreateKeyExW(p ${HKCU_HANDLE}, w "${SETTINGS_KEY}", i 0, \
        p 0, i 0, i 0xF003F, p 0, *p .r1, p 0) i .r0'
      System::Call 'advapi32::RegCopyTreeW(p ${HKCU_HANDLE}, w "${SETTINGS_BACKUP}", p r1)'
      System::Call 'advapi32::RegCloseKey(p r1)'
    ${EndIf}
  ${EndIf}
  DeleteRegKey HKCU "${SETTINGS_BACKUP}"
  Goto done
failed:
  DeleteRegKey HKCU "${SETTINGS_BACKUP}"
  MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} ist schon in $OldDir installiert, und diese \
    Installation ließ sich nicht entfernen. ${PRODUCT} wurde nicht in $INSTDIR installiert; \
    es hat sich nichts geändert." /SD IDOK
  SetErrorLevel 2
  Abort "Die frühere Installation ließ sich nicht entfernen."
done:
FunctionEnd

; A file that cannot be written ends the installation with exit code 3
; and says which, rather than skipping it: a program started meanwhile,
; or held open by a virus scanner, would otherwise leave a half-replaced
; installation that reports success. The user may try again first.
!macro WRITE_CHECKED WHAT PATH
  ${Do}
    ClearErrors
    ${WHAT}
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONSTOP "Die Datei ${PATH} lässt sich nicht schreiben. \
      Vielleicht hält ein anderes Programm sie gerade offen.$\r$\n$\r$\nKlicken Sie auf \
      „Wiederholen“, um es noch einmal zu versuchen. Sonst bleibt ${PRODUCT} unvollständig \
      installiert; eine neue Installation vervollständigt es." /SD IDCANCEL IDRETRY +3
    SetErrorLevel 3
    Abort "Nicht geschrieben: ${PATH}"
  ${Loop}
!macroend

Section
  StrCpy $R5 $INSTDIR
  Call EnsureNothingRuns
  ${If} $OldDir != ""
  ${AndIf} $OldDir != $INSTDIR
    StrCpy $R5 $OldDir
    Call EnsureNothingRuns
  ${EndIf}
  Call FindForeignFiles
  ${If} $R0 != ""
    MessageBox MB_OK|MB_ICONSTOP "${FOREIGN_FILES_TEXT} ${PRODUCT} wurde nicht installiert." \
      /SD IDOK
    SetErrorLevel 2
    Abort "Der Ordner enthält fremde Dateien."
  ${EndIf}
  ${If} $OldDir != ""
  ${AndIf} $OldDir != $INSTDIR
    Call RemoveEarlierInstallation
  ${EndIf}

  ; The settings before any file: if the key cannot be written, no file
  ; has been copied. Only the two values that say where the resident
  ; program is, every time; the gesture only where none is stored (the
  ; right button, as the last picture of the show says); nothing else.
  ClearErrors
  WriteRegStr HKCU "${SETTINGS_KEY}" "szInstallationPath" "$INSTDIR"
  WriteRegStr HKCU "${SETTINGS_KEY}" "szPopupFilename" "${RESIDENT_NAME}"
  IfErrors 0 settings_written
    MessageBox MB_OK|MB_ICONSTOP "Die Einstellungen von ${PRODUCT} \
      (HKEY_CURRENT_USER\${SETTINGS_KEY}) lassen sich nicht schreiben. ${PRODUCT} \
      wurde nicht installiert." /SD IDOK
    SetErrorLevel 2
    Abort "Die Einstellungen lassen sich nicht schreiben."
settings_written:
  StrCpy $R1 "nMaustaste"
  StrCpy $R2 1
  Call SetDwordIfMissing
  StrCpy $R1 "bMausshift"
  StrCpy $R2 0
  Call SetDwordIfMissing

  ; The uninstaller and the uninstall entry first: from here on the folder
  ; is an installation of ours, which a new attempt may complete and the
  ; uninstaller can remove.
  SetOutPath "$INSTDIR"
  !insertmacro WRITE_CHECKED 'WriteUninstaller "$INSTDIR\uninstall.exe"' \
    "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${START_NAME},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KB, as the uninstall list counts.
  SectionGetSize 0 $R0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R0

  ; "try": a file that cannot be written sets the error flag, silently too,
  ; instead of asking NSIS's own question, which skips it when silent.
  SetOverwrite try
  !insertmacro WRITE_CHECKED 'File "/oname=${START_NAME}" "${START_EXE}"' \
    "$INSTDIR\${START_NAME}"
  !insertmacro WRITE_CHECKED 'File "/oname=${RESIDENT_NAME}" "${RESIDENT_EXE}"' \
    "$INSTDIR\${RESIDENT_NAME}"
  SetOverwrite on

  ; Shortcuts start in the installation folder ($OUTDIR), as "Ok!" does.
  CreateDirectory "${START_MENU}"
  !insertmacro WRITE_CHECKED 'CreateShortcut "${SHORTCUT_RESIDENT}" \
    "$INSTDIR\${RESIDENT_NAME}"' "${SHORTCUT_RESIDENT}"
  !insertmacro WRITE_CHECKED 'CreateShortcut "${SHORTCUT_START}" "$INSTDIR\${START_NAME}"' \
    "${SHORTCUT_START}"
SectionEnd

; The first and last pages' picture: Modern UI stretches one picture to
; its box, which blurs it at any scale but the one it was drawn for. It
; gives way to the picture drawn for the scale nearest the box's height,
; shown 1:1 and centred (SS_CENTERIMAGE); the rest of the box, if any,
; takes the picture's edge colour. The height, as the width varies more
; with the dialog font's letters. $0 the picture's control, $1 the bitmap
; Modern UI loaded, which is freed; $1 becomes the one that replaces it.
!macro WIZARD_PICTURE PREFIX
  Function ${PREFIX}SharpPicture
    System::Call 'user32::GetClientRect(p r0, @ r2)'
    System::Call '*$2(i, i, i, i .r3)'
    ; Between the heights drawn: 314, 393, 471, 550 and 628 pixels.
    ${If} $3 < 353
      File "/oname=$PLUGINSDIR\lexidrop-wizard.bmp" "${PICTURES}\setup_wizard_100.bmp"
    ${ElseIf} $3 < 432
      File "/oname=$PLUGINSDIR\lexidrop-wizard.bmp" "${PICTURES}\setup_wizard_125.bmp"
    ${ElseIf} $3 < 510
      File "/oname=$PLUGINSDIR\lexidrop-wizard.bmp" "${PICTURES}\setup_wizard_150.bmp"
    ${ElseIf} $3 < 589
      File "/oname=$PLUGINSDIR\lexidrop-wizard.bmp" "${PICTURES}\setup_wizard_175.bmp"
    ${Else}
      File "/oname=$PLUGINSDIR\lexidrop-wizard.bmp" "${PICTURES}\setup_wizard_200.bmp"
    ${EndIf}
    ; IMAGE_BITMAP, LR_LOADFROMFILE
    System::Call 'user32::LoadImageW(p 0, w "$PLUGINSDIR\lexidrop-wizard.bmp", i 0, i 0, i 0, \
      i 0x10) p .r4'
    ${If} $4 P<> 0
      System::Call 'user32::GetWindowLongW(p r0, i ${GWL_STYLE}) i .r5'
      IntOp $5 $5 | ${SS_CENTERIMAGE}
      System::Call 'user32::SetWindowLongW(p r0, i ${GWL_STYLE}, i r5)'
      ; The accent colour of the pictures' edge.
      SetCtlColors $0 "" 1D5FA7
      SendMessage $0 ${STM_SETIMAGE} ${IMAGE_BITMAP} $4
      System::Call 'gdi32::DeleteObject(p r1)'
      StrCpy $1 $4
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro WIZARD_PICTURE ""
!insertmacro WIZARD_PICTURE "un."

Function WelcomeShow
  StrCpy $0 $mui.WelcomePage.Image
  StrCpy $1 $mui.WelcomePage.Image.Bitmap
  Call SharpPicture
  StrCpy $mui.WelcomePage.Image.Bitmap $1
FunctionEnd

; Elevated, the last page starts nothing: the start screen would run
; elevated, and the resident program it starts as well.
Function FinishShow
  StrCpy $0 $mui.FinishPage.Image
  StrCpy $1 $mui.FinishPage.Image.Bitmap
  Call SharpPicture
  StrCpy $mui.FinishPage.Image.Bitmap $1
  ${If} $Elevated == 1
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
  ${EndIf}
FunctionEnd

Function un.FinishShow
  StrCpy $0 $mui.FinishPage.Image
  StrCpy $1 $mui.FinishPage.Image.Bitmap
  Call un.SharpPicture
  StrCpy $mui.FinishPage.Image.Bitmap $1
FunctionEnd

; "Lexidrop jetzt einrichten": the start screen from its folder.
Function StartStartScreen
  StrCmp $Elevated 1 done
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\${START_NAME}"'
done:
FunctionEnd

; 1 when the settings key goes too: the user's choice on the first page,
; or /REMOVESETTINGS. Silently the settings stay.
Var RemoveSettings
Var RemoveSettingsBox

Function un.onInit
  StrCpy $RemoveSettings 0
  ClearErrors
  ${GetOptions} $CMDLINE "/REMOVESETTINGS" $0
  IfErrors +2
  StrCpy $RemoveSettings 1
FunctionEnd

; The settings key holds the resident program's account (login, password,
; alias, e-mail) beside the gesture: "uninstall, install again" must not
; lose it unless the user asks for that.
Function un.ConfirmPage
  !insertmacro MUI_HEADER_TEXT "Deinstallation von ${PRODUCT}" \
    "${PRODUCT} wird von Ihrem Computer entfernt."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 20u "${PRODUCT} wird aus diesem Ordner entfernt; was Sie selbst \
    dort abgelegt haben, bleibt:"
  Pop $0
  ${NSD_CreateText} 0 22u 100% 12u "$INSTDIR"
  Pop $0
  SendMessage $0 ${EM_SETREADONLY} 1 0
  ${NSD_CreateCheckbox} 0 46u 100% 20u "Auch die Einstellungen und Kontodaten entfernen \
    (Maustaste, Anmeldename, Passwort, Alias, E-Mail-Adresse)"
  Pop $RemoveSettingsBox
  ${NSD_SetState} $RemoveSettingsBox $RemoveSettings
  ${NSD_CreateLabel} 0 70u 100% 20u "Ohne Häkchen bleiben sie erhalten, und eine neue \
    Installation findet sie wieder."
  Pop $0
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:$(^UninstallBtn)"
  nsDialogs::Show
FunctionEnd

Function un.ConfirmLeave
  ${NSD_GetState} $RemoveSettingsBox $RemoveSettings
FunctionEnd

Section "Uninstall"
  StrCpy $R5 $INSTDIR
  Call un.EnsureNothingRuns

  Delete "$INSTDIR\${START_NAME}"
  Delete "$INSTDIR\${RESIDENT_NAME}"
  Delete "$INSTDIR\${RESIDENT_LOG}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files of the user's own in the folder stay.
  RMDir "$INSTDIR"

  Delete "${SHORTCUT_RESIDENT}"
  Delete "${SHORTCUT_START}"
  RMDir "${START_MENU}"

  ${If} $RemoveSettings == ${BST_CHECKED}
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "${COMPANY_KEY}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
