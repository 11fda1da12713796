# Writes OUTPUT defining qv::BuildName() as VERSION+COMMIT (with "-modified" when the tree has
# uncommitted changes), or VERSION alone outside a git checkout.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
set(name "${VERSION}")
if(NOT failed AND commit)
  set(name "${VERSION}+${commit}")
  execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(changes)
    set(name "${name}-modified")
  endif()
endif()
set(text "#include \"platform/services/replay/BuildName.h\"\n\nconst char* qv::BuildName() { return \"${name}\"; }\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
