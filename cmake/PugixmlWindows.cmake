# pugixml for the Windows benchmarks that take it as their anchor, built from the source that
# scripts/setup.sh fetches and checks (never committed, never linked into the programs). Without
# that source GH_PUGIXML_WINDOWS stays OFF and those benchmarks are not built.
set(GH_PUGIXML_SOURCE_DIR ${CMAKE_SOURCE_DIR}/build/third-party/pugixml-1.13/src)
if(EXISTS ${GH_PUGIXML_SOURCE_DIR}/pugixml.cpp)
    set(GH_PUGIXML_WINDOWS ON)
    add_library(gh_pugixml_anchor STATIC ${GH_PUGIXML_SOURCE_DIR}/pugixml.cpp)
    target_include_directories(gh_pugixml_anchor SYSTEM PUBLIC ${GH_PUGIXML_SOURCE_DIR})
else()
    set(GH_PUGIXML_WINDOWS OFF)
    message(STATUS "pugixml's source is missing (scripts/setup.sh fetches it): the Windows XML benchmarks are not built")
endif()
