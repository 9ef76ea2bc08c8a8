// velmar-cli writes forms of hundreds of pages. Qt's PDF writer deflates each
// page at zlib's default level, and that was half of the time of a long
// return. In this executable only, the plain deflateInit (the call Qt makes
// for its streams) gets the fastest level instead: the file grows by about a
// fifth and is written in half the time. Callers that choose their own
// parameters through deflateInit2 (libxml2) are not touched. The program
// itself keeps zlib as it is.
#include <zlib.h>

extern "C" int deflateInit_(z_streamp stream, int /*level*/, const char* version, int streamSize) {
    return deflateInit2_(stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}
