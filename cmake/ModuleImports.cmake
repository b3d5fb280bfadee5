# cmake -DNM=<nm> -DMODULE=<module.so> -DOUTPUT=<list> -P ModuleImports.cmake
# Writes the dynamic list of what the program must export for the desktop backend's module: every
# symbol the module names without a library version, used (the engine's functions, typeinfo,
# vtables) or defined weak or unique (inline functions, template statics, guard variables), so
# that the module binds to the program's one copy of each. Symbols with a version belong to a
# shared library (the C and C++ runtimes, SDL): the module keeps binding to those libraries.
# Exporting only these, instead of every symbol of the program, leaves the dynamic linker a small
# table to search at each start.
execute_process(COMMAND ${NM} -D --format=posix ${MODULE}
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot list the symbols of ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
  # "name type [value size]"
  if(line MATCHES "^([^ @]+) [UVWuwTDBRvi]")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "{\n")
foreach(name IN LISTS names)
  string(APPEND text "  \"${name}\";\n")
endforeach()
string(APPEND text "};\n")
# Rewritten only when it changes, so that a rebuilt module with the same symbols relinks nothing.
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
