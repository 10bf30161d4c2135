# pulsarion_pack_help(TARGET [HELP FILE])
#
# Packs the help file (by default the program's own, data/help/x-vnd.Kelvaris.Pulsarion.help)
# into TARGET's resources after every link, so that the program shows its help with no help
# file beside it, installed or not. The file keeps its name inside the program: it must be
# the name the program's help manager looks for. Editing the help file links the program
# again, and so packs it again. A second call for the same target does nothing.
set(PULSARION_HELP_FILE ${CMAKE_CURRENT_LIST_DIR}/../data/help/x-vnd.Kelvaris.Pulsarion.help)
get_filename_component(PULSARION_HELP_FILE ${PULSARION_HELP_FILE} ABSOLUTE)

function(pulsarion_pack_help target)
  cmake_parse_arguments(P "" "HELP" "" ${ARGN})
  if(NOT P_HELP)
    set(P_HELP ${PULSARION_HELP_FILE})
  endif()
  get_target_property(packed ${target} PULSARION_HELP_PACKED)
  if(packed)
    return()
  endif()
  set_target_properties(${target} PROPERTIES PULSARION_HELP_PACKED ON)
  add_dependencies(${target} pulsarion-pack-help)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${P_HELP})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND pulsarion-pack-help $<TARGET_FILE:${target}> ${P_HELP}
    COMMENT "Packing the help into ${target}"
    VERBATIM)
endfunction()
