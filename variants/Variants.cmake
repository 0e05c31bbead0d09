# The four programs: the same entry and library, each with its own time-step report setting (one of
# TimeStepReportSettings in foundation/TimeStepReportSetting.h), which its main passes into the core.
function(kavrino_program name setting)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/program/main.cpp)
  target_link_libraries(${name} PRIVATE kavrino_lib)
  # --version and --help print these.
  target_compile_definitions(${name} PRIVATE KAVRINO_TIME_STEP_REPORT_SETTING=${setting}
                                             KAVRINO_VERSION="${PROJECT_VERSION}"
                                             KAVRINO_DOCS_DIR="${PROJECT_SOURCE_DIR}/docs")
endfunction()

kavrino_program(kavrino kavrino)
kavrino_program(kavrino-t100 kavrinoT100)
kavrino_program(kavrino-t10 kavrinoT10)
kavrino_program(kavrino-quiet kavrinoQuiet)
