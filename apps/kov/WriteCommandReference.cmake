# cmake -DKOV=<kov> -DOUTPUT=<file> -P WriteCommandReference.cmake: writes kov's command reference.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${KOV} --commands --markdown
    OUTPUT_FILE ${OUTPUT}.new RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT}.new)
    message(FATAL_ERROR "${KOV} --commands --markdown failed: ${result}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
