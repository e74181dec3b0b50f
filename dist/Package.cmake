# The Debian package (scripts/package): cpack -G DEB in a release build folder gives
# tervalan_VERSION_ARCH.deb, its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tervalan)
set(CPACK_PACKAGE_VENDOR "Тервалан developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "numerical methods of a university course, in Ukrainian")
# The description's lines within the 80 columns of a terminal's package listing.
set(CPACK_PACKAGE_DESCRIPTION
  "Тервалан is a teaching program for a course in numerical analysis, with its
whole interface in Ukrainian: nonlinear equations, systems of linear equations,
interpolation, definite integrals, numerical differentiation, linear
programming and ordinary differential equations, each with its methods' steps,
the conditions they need and a help page. tervalan-cli runs the same
computations without a window.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TERVALAN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no linked library names them: Qt's own Ukrainian texts (context menus, standard
# buttons) and its Wayland display plugin (without it the window opens through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
include(CPack)
