// Inflating a stream for a reader that takes it piece by piece: on a worker thread while the
// calling thread reads what came before, so that a large part costs about the longer of the two
// rather than their sum, or on the calling thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "intake/deflate/inflate.h"

namespace tessaline {

// Decodes the stream on a worker thread into a sink of this cap and hands each piece to consume
// on the calling thread, in order; consume returns false to stop. Failures of the decoder (the
// sink's cap included) are raised here after the pieces decoded before them were consumed, as
// decoding on this thread would raise them; a failure of consume stops the worker first.
// Returns the bytes decoded, or none when consume stopped. Decodes on this thread when no
// worker can be started.
std::optional<std::size_t> inflateAhead(std::string_view compressed, std::size_t cap,
                                        const std::function<bool(std::string_view)>& consume);

// The same on this thread: consume is called as the decoder hands over each piece.
std::optional<std::size_t> inflateHere(std::string_view compressed, std::size_t cap,
                                       const std::function<bool(std::string_view)>& consume);

}  // namespace tessaline
