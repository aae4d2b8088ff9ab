#pragma once
#include <cstddef>

// One resource embedded in the executable from assets/manifest.txt.
struct EmbeddedResource {
    const char* name;  // resource name, e.g. "RC_TAMA_RED"
    const char* type;  // "IMAGE", "FONTFILE", "ICON", "MUSIC" or "SOUND"
    const unsigned char* begin;
    const unsigned char* end;
};

// Terminated by an entry whose name is null.
extern const EmbeddedResource kEmbeddedResources[];
extern const int kEmbeddedResourceCount;
