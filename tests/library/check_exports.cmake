# Fails unless LIBRARY exports Initialize and nothing else. Takes LIBRARY, NM and OBJDUMP.

if(LIBRARY MATCHES "\\.dll$")
  execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(\t[^\n]+\n)*" listing "${listing}")
  string(REGEX REPLACE "\\[Ordinal/Name Pointer\\] Table[^\n]*\n|[^\n]*Ordinal +Hint +Name\n" "" listing "${listing}")
else()
  execute_process(COMMAND ${NM} --dynamic --defined-only ${LIBRARY} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
endif()

# In both listings the name is the last word of its line.
string(REGEX MATCHALL "[^ \n]+\n" exports "${listing}")
list(TRANSFORM exports STRIP)
if(NOT exports STREQUAL "Initialize")
  message(FATAL_ERROR "${LIBRARY} must export only Initialize, but exports: ${exports}")
endif()
