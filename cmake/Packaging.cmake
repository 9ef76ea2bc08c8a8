# The Debian package: `cpack -G DEB` in the build folder makes
# velmar_<version>_<arch>.deb with both programs, the data files, the help,
# the desktop entry and the icons; dpkg-shlibdeps finds the libraries it needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmar)
set(CPACK_PACKAGE_VENDOR Ortivex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velmar 2015: 3-NDFL and 4-NDFL personal income-tax returns for 2015")
set(CPACK_PACKAGE_DESCRIPTION
    "Prepares a Russian personal income-tax return for tax year 2015 (3-NDFL of a resident or a\n"
    "non-resident, 4-NDFL): input pages, the whole-return check, the tax computation and the tax\n"
    "authority's XML file. Includes velmar-cli, the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ortivex <support@velmar.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(VELMAR_GUI)
  # Qt's X11 and Wayland platform plugins are loaded at run time, so shlibdeps
  # cannot see them; Qt's own Russian texts come from the translations. The
  # cells of the paper form are drawn in Liberation Mono.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
include(CPack)
