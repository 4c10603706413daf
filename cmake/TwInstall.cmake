# The installation under a prefix (cmake --install, and the packages made by CPack):
#
#   PREFIX/lib/tomewright/      the program folder: Tomewright, Folioforge, tomewright-cli (and
#                               tomewright-print, which paints its "deck print") and
#                               every file they look for beside themselves (card list,
#                               collection, user card status, OCTGN mapping, printout header,
#                               image packs, sample decks, the player's guide)
#   PREFIX/bin/                 links to the three programs
#   PREFIX/share/applications/  desktop entries; PREFIX/share/icons/hicolor/: the icons;
#   PREFIX/share/mime/packages/ the deck file type (".vdk"), opened by Tomewright
#   PREFIX/share/man/man1/      the CLI's manual page, generated from its help text
#   PREFIX/share/bash-completion/completions/  completion of the CLI's commands and options
#
# The programs find their data through their own real path, so the links on PATH work. An
# installation owned by the system is not writable by its users: the programs then write
# their files in the users' own folders (common/uUserPaths.h).

set(TW_PROGRAM_DIR "lib/tomewright" CACHE STRING "The program folder, relative to the prefix")
set(TW_DIST ${PROJECT_BINARY_DIR}/dist)
set(TW_INSTALL_SRC ${PROJECT_SOURCE_DIR}/data/install)
set(TW_INSTALL_GEN ${PROJECT_BINARY_DIR}/install-files)

# --- The program folder
set(_programs "")
foreach(p Tomewright Folioforge tomewright-cli)
  if(TARGET ${p})
    list(APPEND _programs ${p})
  endif()
endforeach()
install(TARGETS ${_programs} RUNTIME DESTINATION ${TW_PROGRAM_DIR})
# The program that paints "tomewright-cli deck print", found beside the CLI (not on PATH).
if(TARGET tomewright-print)
  install(TARGETS tomewright-print RUNTIME DESTINATION ${TW_PROGRAM_DIR})
endif()

if(TARGET dist)
  # What the sample installation writes beside the programs (its picture tree, the origin
  # of the packs, stays out: the packs hold the pictures).
  install(FILES
    ${TW_DIST}/CardList.dat ${TW_DIST}/Collection.txt ${TW_DIST}/UserCardStatus.vdk
    ${TW_DIST}/header.jpg ${TW_DIST}/CCGPics.dat ${TW_DIST}/LCGPics1.dat ${TW_DIST}/LCGPics2.dat
    DESTINATION ${TW_PROGRAM_DIR})
  install(DIRECTORY ${TW_DIST}/Decks DESTINATION ${TW_PROGRAM_DIR})
endif()
# The player's guide in English and in French, opened by F1.
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/docs/guide.fr.md
        DESTINATION ${TW_PROGRAM_DIR}/Guide)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide ${PROJECT_SOURCE_DIR}/docs/guide.fr
        DESTINATION ${TW_PROGRAM_DIR}/Guide)
file(GLOB _hand_written CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/files/*)
install(FILES ${_hand_written} DESTINATION ${TW_PROGRAM_DIR})

# --- Links on PATH, relative so that the tree can move with its prefix
file(MAKE_DIRECTORY ${TW_INSTALL_GEN}/bin)
foreach(p ${_programs})
  file(CREATE_LINK ../${TW_PROGRAM_DIR}/${p} ${TW_INSTALL_GEN}/bin/${p} SYMBOLIC)
  install(FILES ${TW_INSTALL_GEN}/bin/${p} DESTINATION bin)
endforeach()

# --- Desktop entries, the deck file type and the icons
if(TARGET Tomewright)
  install(FILES ${TW_INSTALL_SRC}/tomewright.desktop ${TW_INSTALL_SRC}/folioforge.desktop
          DESTINATION share/applications)
  install(FILES ${TW_INSTALL_SRC}/tomewright-mime.xml RENAME tomewright.xml
          DESTINATION share/mime/packages)
endif()
if(TARGET render-icon)
  set(_icons apps/tomewright apps/folioforge mimetypes/application-x-tomewright-deck)
  set(_sizes 16 22 24 32 48 64 128 256)
  set(_pngs "")
  foreach(icon ${_icons})
    get_filename_component(_name ${icon} NAME)
    get_filename_component(_kind ${icon} DIRECTORY)
    set(_svg ${TW_INSTALL_SRC}/icons/${_name}.svg)
    install(FILES ${_svg} DESTINATION share/icons/hicolor/scalable/${_kind})
    foreach(s ${_sizes})
      set(_png ${PROJECT_BINARY_DIR}/icons/hicolor/${s}x${s}/${_kind}/${_name}.png)
      add_custom_command(
        OUTPUT ${_png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/hicolor/${s}x${s}/${_kind}
        # A sanitizer build's leak report must not fail the build step.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:render-icon> ${_svg} ${s} ${_png}
        DEPENDS render-icon ${_svg}
        VERBATIM)
      list(APPEND _pngs ${_png})
    endforeach()
  endforeach()
  add_custom_target(icons ALL DEPENDS ${_pngs})
  install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
endif()

# --- The CLI's manual page and shell completion
find_package(Python3 COMPONENTS Interpreter)
if(TARGET tomewright-cli AND Python3_Interpreter_FOUND)
  set(_man ${PROJECT_BINARY_DIR}/man/tomewright-cli.1)
  add_custom_command(
    OUTPUT ${_man}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make-cli-man/make-cli-man
            $<TARGET_FILE:tomewright-cli> ${_man}
    COMMAND gzip -9nf ${_man}
    DEPENDS tomewright-cli ${PROJECT_SOURCE_DIR}/tools/make-cli-man/make-cli-man
    COMMENT "Writing the manual page of tomewright-cli from its help"
    VERBATIM)
  add_custom_target(cli-man ALL DEPENDS ${_man}.gz)
  install(FILES ${_man}.gz DESTINATION share/man/man1)
endif()
install(FILES ${TW_INSTALL_SRC}/tomewright-cli.bash RENAME tomewright-cli
        DESTINATION share/bash-completion/completions)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/tomewright)

# --- Packages: scripts/package makes a Debian package and a .tar.gz of the installation.
set(CPACK_PACKAGE_NAME tomewright)
set(CPACK_PACKAGE_VENDOR "Tomewright developers")
set(CPACK_PACKAGE_CONTACT "Tomewright developers <tomewright@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "deck builder for a collectible card game, with its image pack builder")
set(CPACK_PACKAGE_DESCRIPTION
    "Tomewright browses, filters and sorts the cards of the game, builds, checks, exports and prints decks, keeps a collection and shows card pictures. Folioforge builds the image packs from folders of card pictures. tomewright-cli gives the same logic to scripts.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/TwCPackOptions.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TW_HOME_PAGE})
# The libraries the programs link are found by dpkg-shlibdeps; what they load at run time
# (the window system plugins) and what the desktop files rely on is declared here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
include(CPack)
