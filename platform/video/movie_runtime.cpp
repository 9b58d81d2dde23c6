/*
 * Asks the FFmpeg libraries whether they have the AVI reader and every decoder in the list; one
 * missing is enough for the answer 1.
 */
#include "platform/video/movie_runtime.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <array>

namespace platform {

int32_t QTInitialize(int32_t* version) {
  // Written before the check, so the caller learns the version even when the answer is 1.
  if (version != nullptr) *version = static_cast<int32_t>(avcodec_version());
  // The codec libraries can be built without any of these.
  constexpr std::array kCodings{AV_CODEC_ID_CINEPAK, AV_CODEC_ID_MSVIDEO1, AV_CODEC_ID_MSRLE,
                                AV_CODEC_ID_INDEO3, AV_CODEC_ID_RAWVIDEO};
  const bool present =
      av_find_input_format("avi") != nullptr && std::ranges::all_of(kCodings, avcodec_find_decoder);
  return present ? 0 : 1;
}

void QTTerminate() {}

}  // namespace platform
