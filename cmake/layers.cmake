# The project's libraries bottom up. A library links only libraries before it in this list, so
# there is no cycle; every library of the project has its place here. The check runs as the
# test `layering` over the graph that vux_write_layer_graph records at configure time.
set(VUX_LAYER_ORDER
  vux_core vux_data
  vux_dates
  vux_strtable
  vux_engine_pg
  vux_engine vux_engine_pgsql vux_engine_demo
  vux_query vux_demodefs
  vux_spelling vux_calc
  vux_ui
  vux_widgets vux_gridstyles vux_stringgrid
  vux_dropdown
  vux_grid
  vux_pickers
  vux_query_ui
  vux_shell
  vux_gallery)

# Collects the static libraries defined in `dir` and below it.
function(vux_collect_libraries dir out_var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vux_collect_libraries(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Writes one line per library of the project: its name, then the libraries it links.
function(vux_write_layer_graph file)
  vux_collect_libraries(${PROJECT_SOURCE_DIR} libraries)
  set(text "")
  foreach(library IN LISTS libraries)
    get_target_property(links ${library} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    string(APPEND text "${library}: ${links}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
