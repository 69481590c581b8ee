; The Windows installer, made by scripts/build-windows with makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe>
; FILES lists the staged files for the uninstaller, which removes only those.
; The .prm association is offered on the components page and left off by
; default, since other programs use the extension too; /ASSOCIATE selects it
; for a silent install.
Unicode true
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trevok"
!define PROG_ID "Trevok.CorpsFile"

Name "Trevok ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Trevok"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "Trevok"
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Trevok.lnk" "$INSTDIR\trevok.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Trevok"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Ombrine"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trevok.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "軍団ファイル (.prm) を Trevok で開く" SecAssociate
  SetRegView 64
  WriteRegStr HKLM "Software\Classes\.prm" "" "${PROG_ID}"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}" "" "軍団ファイル"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\DefaultIcon" "" '"$INSTDIR\trevok.exe",0'
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\shell\open\command" "" '"$INSTDIR\trevok.exe" "%1"'
  ; Tells Explorer that the file types changed.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ASSOCIATE" $R1
  IfErrors +2
  SectionSetFlags ${SecAssociate} ${SF_SELECTED}
FunctionEnd

Section "Uninstall"
  SetRegView 64
  ; The extension is given back only while it still points at Trevok.
  ReadRegStr $R0 HKLM "Software\Classes\.prm" ""
  StrCmp $R0 "${PROG_ID}" 0 +2
  DeleteRegKey HKLM "Software\Classes\.prm"
  DeleteRegKey HKLM "Software\Classes\${PROG_ID}"
  Delete "$SMPROGRAMS\Trevok.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
