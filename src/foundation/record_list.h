#pragma once
// The program's one general container: an ordered list of fixed-size records with a cursor
// (the current record and its index) through which records are read, inserted and deleted.
// It holds the pulsar catalogue, the recorded receiver points and the help texts and topics.
//
// The list owns copies of the records handed to it; pointers it hands out point into its own
// storage and stay valid until that record is deleted.

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <list>
#include <type_traits>

namespace lab {

template <typename Record>
class RecordList {
    static_assert(std::is_trivially_copyable_v<Record>, "records are plain fixed-layout values");

public:
    static constexpr std::uint16_t RecordSize = sizeof(Record);

    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() { Clear(); }

    // Removes every record, from the last to the first.
    void Clear() {
        records_.clear();
        Reset();
    }

    // A copy of the record becomes the new first record and the current one.
    void InsertFirst(const Record* record) {
        if (record == nullptr) return;
        current_ = records_.insert(records_.begin(), *record);
        currentIndex_ = 0;
    }

    // A copy of the record is inserted behind the current one and becomes current; without a
    // current record it becomes the first record.
    void InsertAfter(const Record* record) {
        if (record == nullptr) return;
        if (currentIndex_ < 0) {
            InsertFirst(record);
            return;
        }
        current_ = records_.insert(std::next(current_), *record);
        ++currentIndex_;
    }

    // Removes the current record; its predecessor becomes current (none when it was the first).
    void DeleteCurrent() {
        if (currentIndex_ < 0) return;
        const bool wasFirst = current_ == records_.begin();
        auto predecessor = wasFirst ? records_.end() : std::prev(current_);
        records_.erase(current_);
        current_ = predecessor;
        --currentIndex_;
    }

    // No current record: the cursor stands before the first record.
    void Reset() {
        current_ = records_.end();
        currentIndex_ = -1;
    }

    // Moves the cursor forward (from before the start to the first record); past the end the
    // result is none and the cursor stands before the first record again.
    Record* Next() {
        if (currentIndex_ < 0) {
            if (records_.empty()) return nullptr;
            current_ = records_.begin();
            currentIndex_ = 0;
            return &*current_;
        }
        ++current_;
        if (current_ == records_.end()) {
            currentIndex_ = -1;
            return nullptr;
        }
        ++currentIndex_;
        return &*current_;
    }

    // Moves the cursor back; before the first record the result is none and no record is current.
    Record* Prev() {
        if (currentIndex_ < 0) return nullptr;
        if (current_ == records_.begin()) {
            Reset();
            return nullptr;
        }
        --current_;
        --currentIndex_;
        return &*current_;
    }

    // Moves the cursor to the record with that index and returns it; none (cursor unmoved) when
    // the index is outside 0..LastIndex. The walk starts from whichever of the cursor, the first
    // and the last record is nearest, so reading in increasing order is linear overall.
    Record* ItemAt(std::int32_t index) {
        if (index < 0 || index > LastIndex()) return nullptr;
        if (index == currentIndex_) return &*current_;
        const std::int32_t last = LastIndex();
        const std::int32_t fromCursor =
            currentIndex_ < 0 ? std::numeric_limits<std::int32_t>::max() : std::abs(index - currentIndex_);
        const std::int32_t fromLast = last - index;
        if (index < fromCursor && index <= fromLast) {
            current_ = records_.begin();
            currentIndex_ = 0;
        } else if (fromLast < fromCursor) {
            current_ = std::prev(records_.end());
            currentIndex_ = last;
        }
        while (currentIndex_ < index) {
            ++current_;
            ++currentIndex_;
        }
        while (currentIndex_ > index) {
            --current_;
            --currentIndex_;
        }
        return &*current_;
    }

    // The record under the cursor, or none.
    Record* Current() { return currentIndex_ < 0 ? nullptr : &*current_; }

    bool IsEmpty() const { return records_.empty(); }
    bool AtFirst() const { return currentIndex_ == 0; }
    bool AtLast() const { return currentIndex_ >= 0 && currentIndex_ == LastIndex(); }
    std::int32_t CurrentIndex() const { return currentIndex_; }
    std::int32_t LastIndex() const { return static_cast<std::int32_t>(records_.size()) - 1; }

private:
    std::list<Record> records_;
    typename std::list<Record>::iterator current_ = records_.end();
    std::int32_t currentIndex_ = -1;
};

}  // namespace lab
