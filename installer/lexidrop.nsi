; The Lexidrop installer: a per-user installation in German that needs no
; administrator rights. makensis reads this file as UTF-8 (installer/
; make-setup passes -INPUTCHARSET UTF8) and gets from the build:
;   VERSION        x.y.z, the project version
;   START_EXE      lexidrop-start.exe as built
;   RESIDENT_EXE   the resident program to ship, RESIDENT_NAME its file name
;                  and RESIDENT_LOG the log the stand-in keeps beside it
;   ICON           the programs' icon
;   OUTFILE        where the installer goes
;
; Switches of its own it has none: /S installs silently and starts nothing,
; /D=FOLDER (last, unquoted) names the folder. Exit codes: 0 done, 1 cancelled
; by the user, 2 nothing installed because a program of the installation
; still runs or the settings could not be written.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all

!define PRODUCT "Lexidrop"
!define COMPANY "Vintrel"
!define COMPANY_KEY "Software\${COMPANY}"
; Shared with the resident program and the start screen.
!define SETTINGS_KEY "${COMPANY_KEY}\release 1"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define START_NAME "lexidrop-start.exe"
!define START_MENU "$SMPROGRAMS\${PRODUCT}"
!define SHORTCUT_RESIDENT "${START_MENU}\Lexidrop.lnk"
!define SHORTCUT_START "${START_MENU}\Lexidrop einrichten.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; A reinstall offers the folder of the installation it replaces.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© ${COMPANY}"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert ${PRODUCT} ${VERSION} für Ihr \
  Benutzerkonto; Administratorrechte sind dafür nicht nötig.$\r$\n$\r$\n${PRODUCT} zeigt \
  die Übersetzung eines Wortes, sobald Sie es mit der gewählten Maustaste anklicken.\
  $\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${START_NAME}"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} jetzt einrichten"
!define MUI_FINISHPAGE_RUN_FUNCTION StartStartScreen
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

; Windows refuses to open a running program's file for writing, and so does
; Wine (a sharing violation; deleting it is refused too, renaming is not).
; Left to itself, the extraction fails on that file alone, and silently it
; skips it and still ends with 0: a half-replaced installation reported as
; done. So both programs are asked the same before anything is touched; the
; user closes what runs and tries again. Silently there is nobody to ask,
; and the installation ends with exit code 2. The installer and the
; uninstaller each need a copy.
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

  Function ${PREFIX}EnsureNothingRuns
  retry:
    StrCpy $R0 ""
    StrCpy $R1 "$INSTDIR\${START_NAME}"
    StrCpy $R2 "${PRODUCT}-Einführung (${START_NAME})"
    Call ${PREFIX}NoteIfInUse
    StrCpy $R1 "$INSTDIR\${RESIDENT_NAME}"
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

; $R1 value name, $R2 number: stores the DWORD only when the settings key
; holds no value of that name, of whatever type; a value the user or the
; resident program stored stays as it is.
Function SetDwordIfMissing
  StrCpy $R3 0
next:
  EnumRegValue $R4 HKCU "${SETTINGS_KEY}" $R3
  ; Nothing more to read (an error as well): no such value.
  StrCmp $R4 "" write
  ; StrCmp ignores case, as the registry does.
  StrCmp $R4 $R1 done
  IntOp $R3 $R3 + 1
  Goto next
write:
  WriteRegDWORD HKCU "${SETTINGS_KEY}" $R1 $R2
done:
FunctionEnd

Section
  Call EnsureNothingRuns

  ; The settings first: if the key cannot be written, no file has changed.
  ; Only the two values that say where the resident program is, every
  ; time; the gesture only where none is stored (the right button, as the
  ; last picture of the show says); nothing else.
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

  SetOutPath "$INSTDIR"
  File "/oname=${START_NAME}" "${START_EXE}"
  File "/oname=${RESIDENT_NAME}" "${RESIDENT_EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Shortcuts start in the installation folder ($OUTDIR), as "Ok!" does.
  CreateDirectory "${START_MENU}"
  CreateShortcut "${SHORTCUT_RESIDENT}" "$INSTDIR\${RESIDENT_NAME}"
  CreateShortcut "${SHORTCUT_START}" "$INSTDIR\${START_NAME}"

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
SectionEnd

; "Lexidrop jetzt einrichten": the start screen from its folder, as the
; user (the installer never runs elevated).
Function StartStartScreen
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\${START_NAME}"'
FunctionEnd

Section "Uninstall"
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

  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "${COMPANY_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
