# What `cmake --install` puts under the prefix:
#   bin/                      the programs and the two table builders
#   share/skysuite/           planets.dbf and maps.dbf (made at build time)
#   share/skysuite/setup/     the set-up scripts that build the catalogue
#                             tables into the user's data directory
#   share/man/man1/           a manual page per program (gzip -9n)
#   share/doc/skysuite/       copyright, changelog.gz
# all in the component "suite". The catalogue tables the set-up scripts
# built for this build's user (b5_cd.dbf, b5_int.dbf, hip_main.dat, obj.dbf
# in SKY_DATA_DIR) go, when present, into the component "catalogue" only:
# their licences forbid passing them on, so the package leaves them out.
#   cmake --install build --prefix P                       everything
#   cmake --install build --prefix P --component suite     without them

# Installing (and cpack) takes what the build made and builds nothing: the
# package test runs cpack while other tests run.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(sky_programs stellkart stellkart-batch horalis horalis-batch nights altimark signwend
                 pointsky candelor)
set(sky_builders bsc_tables map_tables)
set(sky_package_dir ${CMAKE_BINARY_DIR}/package)

# The screen builds exist only when the graphics screen library is built.
set(sky_installed_programs)
foreach(program ${sky_programs} ${sky_builders})
  if(TARGET ${program})
    list(APPEND sky_installed_programs ${program})
  endif()
endforeach()
install(TARGETS ${sky_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT suite)

# The star map's planet-pole and minor-map tables are our own: made here by
# the builder and installed with the programs.
set(sky_tables_dir ${sky_package_dir}/tables)
add_custom_command(
  OUTPUT ${sky_tables_dir}/planets.dbf ${sky_tables_dir}/maps.dbf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sky_tables_dir}
  COMMAND map_tables planets ${sky_tables_dir}/planets.dbf
  COMMAND map_tables maps ${sky_tables_dir}/maps.dbf
  DEPENDS map_tables
  COMMENT "Making planets.dbf and maps.dbf"
  VERBATIM)
add_custom_target(sky_tables ALL DEPENDS ${sky_tables_dir}/planets.dbf ${sky_tables_dir}/maps.dbf)
install(FILES ${sky_tables_dir}/planets.dbf ${sky_tables_dir}/maps.dbf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/skysuite COMPONENT suite)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/setup/bsc-tables.sh ${CMAKE_SOURCE_DIR}/setup/map-tables.sh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/skysuite/setup COMPONENT suite)
# Sourced by the two scripts, not run.
install(FILES ${CMAKE_SOURCE_DIR}/setup/table-builder.sh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/skysuite/setup COMPONENT suite)

# Manual pages, compressed as Debian wants them (no name or time stamp in
# the gzip header, so the same page gives the same bytes).
file(GLOB sky_man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
set(sky_man_dir ${sky_package_dir}/man)
set(sky_man_gz)
set(sky_man_links)
foreach(page ${sky_man_pages})
  get_filename_component(name ${page} NAME)
  add_custom_command(
    OUTPUT ${sky_man_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sky_man_dir}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${page} ${sky_man_dir}/${name}.gz
    DEPENDS ${page}
    VERBATIM)
  list(APPEND sky_man_gz ${sky_man_dir}/${name}.gz)
endforeach()
# The batch builds share the page of their program, by a link (as Debian
# wants it rather than a ".so" page).
foreach(link stellkart-batch:stellkart horalis-batch:horalis)
  string(REPLACE ":" ";" link ${link})
  list(GET link 0 alias)
  list(GET link 1 page)
  file(MAKE_DIRECTORY ${sky_man_dir})
  file(CREATE_LINK ${page}.1.gz ${sky_man_dir}/${alias}.1.gz SYMBOLIC)
  list(APPEND sky_man_links ${sky_man_dir}/${alias}.1.gz)
endforeach()
add_custom_target(sky_man_pages ALL DEPENDS ${sky_man_gz})
install(FILES ${sky_man_gz} ${sky_man_links} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT suite)

# The package's copyright and change log.
set(sky_doc_dir ${sky_package_dir}/doc)
add_custom_command(
  OUTPUT ${sky_doc_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sky_doc_dir}
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/packaging/changelog ${sky_doc_dir}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(sky_package_docs ALL DEPENDS ${sky_doc_dir}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${sky_doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/skysuite COMPONENT suite)

# The catalogue tables of this build's user, when they were built.
install(FILES ${SKY_DATA_DIR}/b5_cd.dbf ${SKY_DATA_DIR}/b5_int.dbf ${SKY_DATA_DIR}/hip_main.dat
              ${SKY_DATA_DIR}/obj.dbf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/skysuite COMPONENT catalogue OPTIONAL)
install(FILES ${SKY_DATA_DIR}/d3-celestial/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/skysuite/d3-celestial COMPONENT catalogue OPTIONAL)
