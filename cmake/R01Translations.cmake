# Our own texts are written in English in the sources, marked with tr(), and translated
# in i18n/r01_<language>.ts. The build compiles each catalogue (lrelease) into the
# library that loads it, as the resource :/i18n/r01_<language>.qm.
#
#   cmake --build build --target update_translations
#
# reads the sources again (lupdate) and brings the catalogues up to date: new texts
# come in unfinished, texts no longer in the sources go. The test translations_complete
# runs the same reading into a copy and fails while a catalogue lags behind the sources
# or holds an unfinished text.

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(R01_TRANSLATIONS ${PROJECT_SOURCE_DIR}/i18n/r01_pt_BR.ts)
# What lupdate reads: the C++ sources only (the forms' .ui texts are the product's own
# Portuguese captions, not translated).
# R01_DECLARE_TR_FUNCTIONS (data/owntexts.h) declares tr() as Q_DECLARE_TR_FUNCTIONS does.
set(R01_LUPDATE_ARGUMENTS -recursive -extensions cpp,h -locations none -no-obsolete -silent
    -tr-function-alias Q_DECLARE_TR_FUNCTIONS+=R01_DECLARE_TR_FUNCTIONS
    ${PROJECT_SOURCE_DIR}/src)

add_custom_target(update_translations
  COMMAND Qt6::lupdate ${R01_LUPDATE_ARGUMENTS} -ts ${R01_TRANSLATIONS}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Reading the sources' texts into i18n/"
  VERBATIM)

# r01_embed_translations(TARGET): TARGET carries the compiled catalogues.
function(r01_embed_translations target)
  qt6_add_lrelease(${target} NO_GLOBAL_TARGET TS_FILES ${R01_TRANSLATIONS} OPTIONS -silent
    QM_FILES_OUTPUT_VARIABLE qm_files)
  qt6_add_resources(${target} "${target}_translations" PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${qm_files})
endfunction()
