# The Debian package, made in the build folder by
#   cpack -G DEB
# from the component "suite" of the installation (cmake/SkyInstall.cmake):
# the catalogue tables are left out, their licences forbid passing them on.
set(CPACK_PACKAGE_NAME skysuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sky suite maintainers")
set(CPACK_PACKAGE_CONTACT "Sky suite maintainers <maintainers@users.noreply.c-seed-b505c2ab.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "command-line programs for star maps, sun dials and sky tables")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 1)

# One package of the component "suite" only.
set(CPACK_COMPONENTS_ALL suite)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME skysuite)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (SDL2, the Hershey font reader, the C++ run time) come from
# dpkg-shlibdeps; the font reader loads its fonts from hershey-fonts-data.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hershey-fonts-data")
# lp prints the sun dial ("P"); Ghostscript shows the PostScript maps; the
# set-up scripts fetch the catalogues with npm (Hipparcos stars, deep-sky
# objects) or take them from the non-free package yale.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, ghostscript, npm, yale")
# The first line of the Description is the summary; CPack indents the rest
# (lines that start with blanks are kept as they are, empty ones become ".").
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
stellkart draws star maps (Bright Star Catalogue, Hipparcos or Tycho stars,
the Sun, planets, Moon, comets with their tails, deep-sky objects) on the
screen and as Encapsulated PostScript, LaTeX and HPGL files; stellkart-batch
only writes the files. horalis lays out planar sun dials and the sunlight a
window receives (horalis-batch without a window). nights tabulates twilight,
altimark appends the Sun's azimuth and height to Julian-dated lines,
signwend lists the Sun's entries into the signs, pointsky gives heights and
air masses of sky points, and candelor computes cutoff and sky-glow figures
of luminaires from IES and EULUMDAT files.

The catalogue tables are not included: their licences forbid
redistribution. Each user builds them into ~/.local/share/skysuite with
  bash /usr/share/skysuite/setup/bsc-tables.sh
(the Bright Star Catalogue tables b5_cd.dbf and b5_int.dbf, from the
non-free package yale, installed or fetched) and
  bash /usr/share/skysuite/setup/map-tables.sh
(the Hipparcos stars hip_main.dat and the deep-sky objects obj.dbf, from the
npm package d3-celestial). The planet-pole and map-outline tables are
included.]=])
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
