# The description schemas (schemas/*.schema.json) as a C++ source for the host, so that it checks
# its files wherever it runs: parvex_schema_texts(<variable>) sets <variable> to the generated file.
# The schemas are configure dependencies, so an edit is picked up by the next build.
function(parvex_schema_texts out)
  set(folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../schemas)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${folder}/job.schema.json ${folder}/printer.schema.json)
  file(READ ${folder}/job.schema.json PARVEX_JOB_SCHEMA)
  file(READ ${folder}/printer.schema.json PARVEX_PRINTER_SCHEMA)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/schema_texts.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/schema_texts.cpp
    @ONLY)
  set(${out} ${CMAKE_CURRENT_BINARY_DIR}/schema_texts.cpp PARENT_SCOPE)
endfunction()
