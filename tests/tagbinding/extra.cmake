# SPDX-License-Identifier: GPL-2.0-or-later
# Stand-in tag libraries for the binding's tests: version 2.53, version 2.52,
# and one without mp3infp_GetVer.
if(TARGET test_tagbinding)
    foreach(fake v253 v252 nover)
        add_library(fake_mp3infp_${fake} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/tagbinding/FakeMp3infp.c)
        set_target_properties(fake_mp3infp_${fake} PROPERTIES C_VISIBILITY_PRESET hidden PREFIX "")
        add_dependencies(test_tagbinding fake_mp3infp_${fake})
    endforeach()
    target_compile_definitions(fake_mp3infp_v253 PRIVATE FAKE_VERSION=0x253)
    target_compile_definitions(fake_mp3infp_v252 PRIVATE FAKE_VERSION=0x252)
    # The real library, found beside the test program as beside the program itself.
    add_dependencies(test_tagbinding mp3infp)
    target_link_libraries(test_tagbinding PRIVATE ${CMAKE_DL_LIBS})
endif()
