# The portable folder for Windows, as `cmake --install` stages it: the
# programs at its top beside the DLLs they load, Qt's plugins and Japanese
# texts, the licence and the readme; qt.conf points Qt at them.
# scripts/build-windows zips the folder and builds the installer from it.
# The programs at the top, also in a build folder that cached another value.
set(CMAKE_INSTALL_BINDIR .)

install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core DESTINATION .)
if(TREVOK_BUILD_GUI)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Gui Qt6::Widgets DESTINATION .)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin DESTINATION platforms)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin DESTINATION styles)
endif()

# The compiler's runtime, from where the compiler links it.
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler does not find ${dll}")
  endif()
  install(FILES ${path} DESTINATION .)
endforeach()

# Qt's Japanese texts come with the host's Qt, whose tools build this one.
install(FILES ${QT_HOST_PATH}/share/qt6/translations/qtbase_ja.qm DESTINATION translations)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
file(WRITE ${PROJECT_BINARY_DIR}/qt.conf
  "[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n")
install(FILES ${PROJECT_BINARY_DIR}/qt.conf DESTINATION .)
