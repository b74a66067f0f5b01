// The loader's side of decoding in a child process: finding the helper
// program, running it under a deadline and reading its reply (decoding.h)
// with every size checked before anything is allocated. Internal to the
// raster layer.
#pragma once

#include <QSize>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_io.h"

namespace raster::detail {

struct DecoderReply {
    std::optional<Picture> picture;
    QSize realSize;
    LoadError error = LoadError::Corrupt;
};

// The helper program `name` in the folder of the running executable; empty
// when it is not there.
std::string helperBesideProgram(const char* name);

// Runs `program` with `arguments`, its standard input reading `inputFd`, its
// standard error discarded, and reads its reply. A child still running at
// the deadline is killed; a reply that breaks the protocol, or a child that
// fails or dies, is a failure; a child that does not end within `timeoutMs`,
// or that runs out of the processor time it gave itself, is one too large.
DecoderReply runDecoder(const std::string& program, const std::vector<std::string>& arguments, int inputFd,
                        QSize needed, int timeoutMs);

// Reads one whole reply from `fd` (until its end) before `deadline`: the
// header must hold an acceptable real size and exactly
// decodeSize(real, needed) pixels must follow, then nothing.
DecoderReply readDecoderReply(int fd, QSize needed, std::chrono::steady_clock::time_point deadline);

}  // namespace raster::detail
