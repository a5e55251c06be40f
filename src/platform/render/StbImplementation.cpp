// stb_image and stb_image_write keep their code in the headers. Natively Debian's libstb carries it;
// the web build has no such library, so it is compiled here.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#endif
