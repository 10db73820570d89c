// The check of the engine's saved form of a shape that makes reading it in this process safe.
#pragma once

#include <ios>
#include <streambuf>
#include <string_view>

// Walks the engine's text or binary form of one shape (text with its CRs taken out) as the engine's reader
// will. Raises KERN_RESTORE_DAMAGED for anything that reader would follow out of its tables, its arrays
// or its enumerations, or spend long on, and in text for a curve or surface built on one the engine
// cannot make.
void CheckShapeData(std::string_view bytes, bool text);

// A stream over bytes held elsewhere, so that the engine reads them where they are.
class SpanBuffer : public std::streambuf {
public:
    SpanBuffer(const char* from, const char* to) {
        char* at = const_cast<char*>(from);
        setg(at, at, at + (to - from));
    }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        char* base = dir == std::ios_base::beg ? eback() : dir == std::ios_base::cur ? gptr() : egptr();
        if (!(which & std::ios_base::in) || off < eback() - base || off > egptr() - base)
            return pos_type(off_type(-1));
        setg(eback(), base + off, egptr());
        return pos_type(gptr() - eback());
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }
};

// The engine's readers complain on the console about what they cannot read; the complaint reaches the
// user as our own error instead. Readers on several threads share one silence: the console is given back
// when the last of them is done.
class QuietConsole {
public:
    QuietConsole();
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
};
