/*
 * Passes vertex bytes through one reusable staging vector into one GL buffer, with stage() called
 * before send().
 */
#include "platform/gl/StreamBuffer.h"

namespace platform {

StreamBuffer::StreamBuffer() { glGenBuffers(1, &buffer_); }

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &buffer_); }

uint8_t* StreamBuffer::stage(size_t bytes) {
    // Growing may move the storage, which leaves pointers from earlier stage() calls dangling.
    if (staging_.size() < bytes) staging_.resize(bytes);
    return staging_.data();
}

void StreamBuffer::send(size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), bytes > 0 ? staging_.data() : nullptr, GL_STREAM_DRAW);
    bytesSent_ += bytes;
}

}  // namespace platform
