# Per-package settings, read by CPack for each generator: the Debian package installs under
# /usr; the archive holds the installation tree itself (bin/, lib/tomewright/, share/) in one
# top folder, to be unpacked under any prefix.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX "/")
endif()
