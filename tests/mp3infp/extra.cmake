# The tag library's tests call its C functions, linked directly.
if(TARGET test_mp3infp)
    target_link_libraries(test_mp3infp PRIVATE mp3infp)
endif()
