# Install rules of the program, in the install component "portico":
#   BINDIR/portico and BINDIR/portico-scan, finding their libraries through their
#     run path $ORIGIN/../LIBDIR
#   LIBDIR/libSearchLib.so, LIBDIR/libdhnetsdk.so (NexoSdk comes with its own
#     rules, component "nexosdk")
#   DATADIR/portico/gantry.db, the skin package, which the program looks for
#     beside itself first and then in ../share/portico from its own folder
#   DATADIR/portico/translations/*_en.qm, the English translations (the program's
#     portico_en.qm and one per family folder), looked for in translations/ beside the
#     program first and then in ../share/portico/translations
#   DATADIR/applications/portico.desktop
#   DATADIR/icons/hicolor/SIZExSIZE/apps/portico.png and
#     DATADIR/icons/hicolor/scalable/apps/portico.svg
include(GNUInstallDirs)

set(portico_component portico)
set(portico_icon_sizes 16 32 48 256)

file(RELATIVE_PATH portico_lib_from_bin /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(portico portico-scan PROPERTIES
    INSTALL_RPATH "$ORIGIN/${portico_lib_from_bin}")
set_target_properties(SearchLib dhnetsdk PROPERTIES INSTALL_RPATH "")

install(TARGETS portico portico-scan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${portico_component})
install(TARGETS SearchLib dhnetsdk
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${portico_component})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/gantry.db
    DESTINATION ${CMAKE_INSTALL_DATADIR}/portico COMPONENT ${portico_component})
get_property(portico_translation_files GLOBAL PROPERTY PORTICO_TRANSLATION_FILES)
install(FILES ${portico_translation_files}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/portico/translations COMPONENT ${portico_component})
install(FILES ${PROJECT_SOURCE_DIR}/data/portico.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${portico_component})

# The bitmaps are drawn by the program's own icon code.
set(portico_icon_folder ${PROJECT_BINARY_DIR}/icons/hicolor)
set(portico_icon_files "")
foreach(size ${portico_icon_sizes})
    list(APPEND portico_icon_files ${portico_icon_folder}/${size}x${size}/apps/portico.png)
endforeach()
add_custom_command(OUTPUT ${portico_icon_files}
    COMMAND portico_icon_tool ${portico_icon_folder} ${portico_icon_sizes}
    DEPENDS portico_icon_tool
    COMMENT "Drawing the installed icons")
add_custom_target(portico_icons ALL DEPENDS ${portico_icon_files})
foreach(size ${portico_icon_sizes})
    install(FILES ${portico_icon_folder}/${size}x${size}/apps/portico.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        COMPONENT ${portico_component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/portico.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT ${portico_component})
