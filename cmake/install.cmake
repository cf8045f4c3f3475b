# Installing the component library for other programs: `cmake --install <build> --prefix <dir>`
# puts the headers in include/vux, the static libraries in the library folder, the CMake package
# (find_package(vux) with the imported targets vux::core ... vux::query_ui, each with its
# dependencies) in <libdir>/cmake/vux and the pkg-config file vux.pc in <libdir>/pkgconfig.
# examples/ is a program built against the installed package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The libraries of the component library, bottom up (the order of cmake/layers.cmake). The
# demonstration's own libraries (its database builder, definitions and window) stay out.
set(VUX_INSTALLED_LIBRARIES
  vux_core vux_data vux_strtable vux_engine_pg vux_engine vux_query
  vux_dates vux_spelling vux_calc vux_ui vux_widgets vux_gridstyles vux_stringgrid
  vux_dropdown vux_grid vux_pickers vux_query_ui)

function(vux_install_package)
  set(install_includedir ${CMAKE_INSTALL_INCLUDEDIR}/vux)
  set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vux)
  set(headers)
  set(link_flags)
  foreach(library IN LISTS VUX_INSTALLED_LIBRARIES)
    string(REGEX REPLACE "^vux_" "" short ${library})
    set_target_properties(${library} PROPERTIES EXPORT_NAME ${short})
    target_include_directories(${library} INTERFACE $<INSTALL_INTERFACE:${install_includedir}>)
    get_target_property(folder ${library} SOURCE_DIR)
    file(GLOB found ${folder}/*.h)
    list(APPEND headers ${found})
    # Dependents first, as a linker reads static libraries.
    list(PREPEND link_flags -l${library})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  # Programs that use the library compile as C++20, as its headers are written.
  target_compile_features(vux_core PUBLIC cxx_std_20)
  set(sanitize_flags "")
  if(VUX_SANITIZE)
    # Libraries built with the sanitizers need their run-time in every program that links them.
    set(sanitize_flags "-fsanitize=address,undefined")
    target_link_options(vux_core INTERFACE $<INSTALL_INTERFACE:${sanitize_flags}>)
  endif()

  install(FILES ${headers} DESTINATION ${install_includedir})
  install(TARGETS ${VUX_INSTALLED_LIBRARIES} EXPORT vuxTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT vuxTargets NAMESPACE vux:: DESTINATION ${package_dir})

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vuxConfig.cmake.in
    ${PROJECT_BINARY_DIR}/vuxConfig.cmake INSTALL_DESTINATION ${package_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/vuxConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/vuxConfig.cmake ${PROJECT_BINARY_DIR}/vuxConfigVersion.cmake
    DESTINATION ${package_dir})

  list(JOIN link_flags " " VUX_PC_LIBS)
  # The file finds the prefix from where it lies, so that installing elsewhere (--prefix) works.
  file(RELATIVE_PATH VUX_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  set(VUX_PC_SANITIZE ${sanitize_flags})
  set(VUX_PC_INCLUDEDIR ${install_includedir})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/vux.pc.in ${PROJECT_BINARY_DIR}/vux.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/vux.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
