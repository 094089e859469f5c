# What the record module takes from the program that loads it: the symbols it leaves
# undefined that the program's own layers define. Writes a dynamic list, so that the
# program exports just these, and a compiler response file that also makes the linker
# take them out of the static layers.
#   cmake -DNM=nm -DMODULE=libpicoram_record.so "-DLAYERS=a.a;b.a" -DLIST=out.list -DRSP=out.rsp
#         -P imports.cmake
cmake_minimum_required(VERSION 3.22)

function(symbols out)
  execute_process(COMMAND ${NM} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} ${ARGN} failed")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${text}")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

symbols(undefined -D --undefined-only --format=just-symbols ${MODULE})
symbols(defined -g --defined-only --format=just-symbols ${LAYERS})
list(SORT undefined)
# The compiler splits a response file at blanks outside quotes, and -Wl, at commas: a
# build folder's path may hold either.
string(REPLACE "\\" "\\\\" quoted "${LIST}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
set(list "{\n")
set(rsp "-Xlinker\n\"--dynamic-list=${quoted}\"\n")
foreach(sym IN LISTS undefined)
  if(sym IN_LIST defined)
    string(APPEND list "  ${sym};\n")
    string(APPEND rsp "-Wl,--undefined=${sym}\n")
  endif()
endforeach()
string(APPEND list "};\n")
# Unchanged lists leave the programs linked as they are.
file(WRITE ${LIST}.new "${list}")
file(WRITE ${RSP}.new "${rsp}")
file(COPY_FILE ${LIST}.new ${LIST} ONLY_IF_DIFFERENT)
file(COPY_FILE ${RSP}.new ${RSP} ONLY_IF_DIFFERENT)
