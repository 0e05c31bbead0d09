# The four programs: the same entry and library, each with its own time-step report setting.
function(kavrino_program name variant)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/program/main.cpp)
  target_link_libraries(${name} PRIVATE kavrino_setting_${variant} kavrino_lib)
  # --version and --help print these.
  target_compile_definitions(${name} PRIVATE KAVRINO_VERSION="${PROJECT_VERSION}"
                                             KAVRINO_DOCS_DIR="${PROJECT_SOURCE_DIR}/docs")
endfunction()

kavrino_program(kavrino Kavrino)
kavrino_program(kavrino-t100 KavrinoT100)
kavrino_program(kavrino-t10 KavrinoT10)
kavrino_program(kavrino-quiet KavrinoQuiet)
