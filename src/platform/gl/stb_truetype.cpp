// The one place stb_truetype's implementation is compiled; every other file only includes its declarations.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
