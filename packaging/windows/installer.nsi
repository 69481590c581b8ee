; The Windows installer, made by scripts/build-windows with makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe>
; FILES lists the staged files for the uninstaller, which removes only those.
; The program itself is always installed; the .prm association is offered
; on the components page and left off by default, since other programs use
; the extension too; /ASSOCIATE selects it for a silent install. The
; installer speaks Japanese or English, as chosen at its start. Everything it
; writes is for all users: the Apps entry, the Start-menu entry and the
; association.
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

BrandingText "Trevok ${VERSION}"

; The buttons of the window are made a third wider, right-aligned as before,
; so that the longer Japanese texts ("インストール(&I)") are not cut off.
!macro WIDEN_BUTTONS_FUNCTION prefix
Function ${prefix}widenButtons
  System::Call "*(i, i, i, i) p .r9"
  StrCpy $8 0 ; the left edge of the button placed last
  StrCpy $7 0 ; the original left edge of that button
  ; From right to left: Cancel, Next (or Install), Back.
  !insertmacro WIDEN_BUTTON 2
  !insertmacro WIDEN_BUTTON 1
  !insertmacro WIDEN_BUTTON 3
  System::Free $9
FunctionEnd
!macroend
!macro WIDEN_BUTTON id
  GetDlgItem $0 $HWNDPARENT ${id}
  System::Call "user32::GetWindowRect(p r0, p r9)"
  System::Call "user32::MapWindowPoints(p 0, p $HWNDPARENT, p r9, i 2)"
  System::Call "*$9(i .r1, i .r2, i .r3, i .r4)"
  IntOp $5 $3 - $1
  IntOp $5 $5 * 4
  IntOp $5 $5 / 3
  IntOp $6 $4 - $2
  ; The gap to the button on the right stays as it was.
  StrCmp $8 0 +3
  IntOp $3 $7 - $3
  IntOp $3 $8 - $3
  StrCpy $7 $1
  IntOp $8 $3 - $5
  System::Call "user32::SetWindowPos(p r0, p 0, i r8, i r2, i r5, i r6, i 0x14)"
!macroend
!insertmacro WIDEN_BUTTONS_FUNCTION ""
!insertmacro WIDEN_BUTTONS_FUNCTION "un."
!define MUI_CUSTOMFUNCTION_GUIINIT widenButtons
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.widenButtons

; The description of a component shows while the mouse is over it.
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\trevok.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunTrevok)"
; The language chosen last time is offered first, and the uninstaller speaks it.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_WINDOWTITLE "Trevok"
!define MUI_LANGDLL_INFO "言語を選んでください。$\r$\nPlease select a language."

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString NameMain ${LANG_JAPANESE} "Trevok 本体"
LangString NameMain ${LANG_ENGLISH} "Trevok"
LangString DescMain ${LANG_JAPANESE} "エディタとコマンドライン版、説明書。常にインストールされます。"
LangString DescMain ${LANG_ENGLISH} "The editor, the command-line tool and the readmes. Always installed."
LangString NameAssociate ${LANG_JAPANESE} ".prm を Trevok で開く"
LangString NameAssociate ${LANG_ENGLISH} "Open .prm with Trevok"
LangString DescAssociate ${LANG_JAPANESE} "ダブルクリックした .prm ファイルを Trevok で開きます。初めはオフです。"
LangString DescAssociate ${LANG_ENGLISH} "Double-clicked .prm files open in Trevok. Off at first: other programs use .prm too."
LangString RunTrevok ${LANG_JAPANESE} "Trevok を起動する"
LangString RunTrevok ${LANG_ENGLISH} "Start Trevok"
LangString FileType ${LANG_JAPANESE} "軍団ファイル"
LangString FileType ${LANG_ENGLISH} "Corps file"

Section "$(NameMain)" SecMain
  SectionIn RO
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

Section /o "$(NameAssociate)" SecAssociate
  SetRegView 64
  WriteRegStr HKLM "Software\Classes\.prm" "" "${PROG_ID}"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}" "" "$(FileType)"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\DefaultIcon" "" '"$INSTDIR\trevok.exe",0'
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\shell\open\command" "" '"$INSTDIR\trevok.exe" "%1"'
  ; Tells Explorer that the file types changed.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "$(DescMain)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAssociate} "$(DescAssociate)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  SetShellVarContext all
  !insertmacro MUI_LANGDLL_DISPLAY
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ASSOCIATE" $R1
  IfErrors +2
  SectionSetFlags ${SecAssociate} ${SF_SELECTED}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  !insertmacro MUI_UNGETLANGUAGE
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
