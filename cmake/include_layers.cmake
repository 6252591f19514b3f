# The build keeps the layers: a file that includes a header of a library its own does not link
# fails to compile, whether the header is one of ours or a Qt module's.
#
# Each library's include root holds its own headers alone, each under the folder it is in
# ("store/note.h"), and a library sees the roots of what it links. Qt's headers all sit under one
# root that every Qt module brings, so each library also gets, for every Qt module it does not
# link, a stand-in for the header every header of that module includes first, which stops the
# compile with a message.

# The Qt modules the program uses beyond Core and Gui, each with its first header.
set(HN_QT_MODULE_HEADERS
  Widgets QtWidgets/qtwidgetsglobal.h
  PrintSupport QtPrintSupport/qtprintsupportglobal.h
  Network QtNetwork/qtnetworkglobal.h
  Sql QtSql/qtsqlglobal.h
  Help QtHelp/qhelp_global.h)

# Every target whose headers a target can use: what it links, and what they pass on for use
# (not what they link only to be linked themselves).
function(hn_used_targets target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending)
  endif()
  set(seen)
  while(pending)
    list(POP_FRONT pending t)
    if(NOT TARGET "${t}" OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
    endif()
    get_target_property(passed ${t} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS passed)
      if(NOT lib MATCHES "^\\$<LINK_ONLY:")
        list(APPEND pending ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Run once every library has its links.
function(hn_stop_unlinked_qt target)
  hn_used_targets(${target} used)
  set(modules ${HN_QT_MODULE_HEADERS})
  while(modules)
    list(POP_FRONT modules module header)
    if("Qt6::${module}" IN_LIST used)
      continue()
    endif()
    set(stop ${CMAKE_BINARY_DIR}/include/without-${module})
    file(CONFIGURE OUTPUT ${stop}/${header} CONTENT
      "#error \"This library does not link Qt6::${module}: none of its headers can be used here.\"\n")
    target_include_directories(${target} BEFORE PRIVATE ${stop})
  endwhile()
endfunction()

# Called once a library's sources are listed.
function(hn_include_layer target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE header)
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
      cmake_path(GET name PARENT_PATH folder)
      file(MAKE_DIRECTORY ${root}/${folder})
      file(CREATE_LINK ${header} ${root}/${name} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  # A deferred call reads its arguments when it runs: the name goes in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL hn_stop_unlinked_qt ${target})")
endfunction()
