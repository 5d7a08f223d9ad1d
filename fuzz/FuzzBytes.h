#pragma once
// Reads a fuzzer's input front to back as typed values; past the end everything is 0, so every
// input, however short, makes a whole case.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ >= end_; }
    uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
    // Up to `max` bytes as text, its length taken from the next byte.
    std::string Text(size_t max) {
        size_t n = Byte() % (max + 1);
        if (n > static_cast<size_t>(end_ - p_)) n = static_cast<size_t>(end_ - p_);
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }
    // The next sizeof(T) bytes as they lie in memory: any bit pattern, NaNs included.
    template <class T>
    T Raw() {
        uint8_t buf[sizeof(T)] = {};
        for (auto& b : buf) b = Byte();
        T v;
        std::memcpy(&v, buf, sizeof v);
        return v;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};
