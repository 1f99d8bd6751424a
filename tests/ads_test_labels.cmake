# Read by ctest after the discovered ads_tests (tests/CMakeLists.txt): every one of them
# starts the SDKs' notification threads or exercises them, so each carries the label
# `threads` besides its executable's label.
if(ads_tests_TESTS)
    set_tests_properties(${ads_tests_TESTS} PROPERTIES LABELS "ads_tests;threads")
endif()
