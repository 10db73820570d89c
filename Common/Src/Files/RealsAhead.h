// The reals that a block of a text file holds in the writer's fields, converted by the thread that read
// the block ahead while the block before it was scanned, and found again by where their points stand when
// the values of the block are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

class RealsAhead {
public:
    // Room for every real a block of `blockSize` characters can hold in the writer's fields: a float's,
    // the narrower, takes 18 characters, and two of them cannot share one.
    explicit RealsAhead(size_t blockSize)
        : capacity_(blockSize / 18 + 1), points_(new uint32_t[capacity_]), values_(new double[capacity_]) {}

    // The reals of the `size` characters at `block`, each whose field stands whole in them; those that do
    // not fit in the room are left to the reading.
    void Convert(const char* block, size_t size);
    // No reals known, for a block whose characters are no longer those converted.
    void Forget() {
        block_ = nullptr;
        count_ = 0;
        next_ = 0;
    }
    // The block these reals were converted from; null when none.
    const char* Block() const { return block_; }

    // The real whose point stands at `point` in the block, of 16 decimals for a double or 8 for a float,
    // when one was converted there. Reals are asked in the order they stand, so a cursor moves on as they
    // are; one asked again behind it is not found, and the reading converts it itself.
    bool Find(const char* point, bool isDouble, double& value) {
        const auto at = static_cast<uint32_t>(point - block_);
        MoveTo(at);
        if (next_ < count_ && points_[next_] == (at | (isDouble ? kDoubleMark : 0))) {
            value = values_[next_++];
            return true;
        }
        return false;
    }

    // The `K` reals whose points stand at `points`, in their order and all of one type, when each was
    // converted there: as K calls of Find would find them, in one step.
    template <size_t K>
    bool FindRun(const char* const (&points)[K], bool isDouble, double (&values)[K]) {
        MoveTo(static_cast<uint32_t>(points[0] - block_));
        if (count_ - next_ < K)
            return false;
        const uint32_t mark = isDouble ? kDoubleMark : 0;
        bool all = true;
        for (size_t i = 0; i < K; ++i)
            all = all && points_[next_ + i] == (static_cast<uint32_t>(points[i] - block_) | mark);
        if (!all)
            return false;
        for (size_t i = 0; i < K; ++i)
            values[i] = values_[next_ + i];
        next_ += K;
        return true;
    }

private:
    // Set in a point's place for a double's; blocks are far smaller than the places it leaves.
    static constexpr uint32_t kDoubleMark = uint32_t{1} << 31;

    // The cursor moved on past the reals whose points stand before `at`.
    void MoveTo(uint32_t at) {
        while (next_ < count_ && (points_[next_] & ~kDoubleMark) < at)
            ++next_;
    }

    size_t capacity_;
    std::unique_ptr<uint32_t[]> points_;
    std::unique_ptr<double[]> values_;
    const char* block_ = nullptr;
    size_t count_ = 0;
    size_t next_ = 0;
};

// The reals ahead of a read-ahead text stream, when its buffer holds the block they were converted from;
// null otherwise.
RealsAhead* RealsAheadOf(std::FILE* file);
