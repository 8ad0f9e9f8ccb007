#include "foundation/record_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace lab {
namespace {

struct Rec {
    int value;
};

// The values of the list, walked as the loaders walk it; leaves the cursor reset.
std::vector<int> Values(RecordList<Rec>& list) {
    std::vector<int> values;
    list.Reset();
    while (Rec* r = list.Next()) values.push_back(r->value);
    return values;
}

RecordList<Rec>& Fill(RecordList<Rec>& list, std::initializer_list<int> values) {
    list.Reset();
    for (int v : values) {
        const Rec r{v};
        list.InsertAfter(&r);
    }
    return list;
}

TEST(RecordList, EmptyListHasNoCursor) {
    RecordList<Rec> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(list.LastIndex(), -1);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.ItemAt(0), nullptr);
    list.DeleteCurrent();  // nothing to delete: no effect
    EXPECT_TRUE(list.IsEmpty());
}

TEST(RecordList, AppendingInOrderAndWalking) {
    RecordList<Rec> list;
    Fill(list, {1, 2, 3});
    EXPECT_EQ(list.CurrentIndex(), 2);
    EXPECT_TRUE(list.AtLast());
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    // Walking past the end leaves the cursor before the first record.
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(list.Next()->value, 1);
    EXPECT_TRUE(list.AtFirst());
}

TEST(RecordList, InsertionCopiesTheRecordAndIgnoresNull) {
    RecordList<Rec> list;
    Rec r{7};
    list.InsertFirst(&r);
    r.value = 8;
    EXPECT_EQ(list.ItemAt(0)->value, 7);
    list.InsertAfter(nullptr);
    list.InsertFirst(nullptr);
    EXPECT_EQ(list.LastIndex(), 0);
}

TEST(RecordList, InsertAfterResetCursorInsertsAtFront) {
    RecordList<Rec> list;
    Fill(list, {1, 2});
    list.Reset();
    const Rec r{0};
    list.InsertAfter(&r);
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2}));
}

TEST(RecordList, InsertAfterInTheMiddle) {
    RecordList<Rec> list;
    Fill(list, {1, 3});
    list.ItemAt(0);
    const Rec r{2};
    list.InsertAfter(&r);
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.LastIndex(), 2);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    // The last record is still reached backwards.
    list.ItemAt(2);
    EXPECT_EQ(list.Prev()->value, 2);
    EXPECT_EQ(list.Prev()->value, 1);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.CurrentIndex(), -1);
}

TEST(RecordList, DeleteCurrentMakesThePredecessorCurrent) {
    struct Case {
        int deleteAt;
        int newCurrentIndex;
        std::vector<int> left;
    };
    const Case cases[] = {
        {0, -1, {2, 3}},  // the first: none is current
        {1, 0, {1, 3}},   // a middle one
        {2, 1, {1, 2}},   // the last: the new last is current
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleteAt);
        RecordList<Rec> list;
        Fill(list, {1, 2, 3});
        list.ItemAt(c.deleteAt);
        list.DeleteCurrent();
        EXPECT_EQ(list.CurrentIndex(), c.newCurrentIndex);
        EXPECT_EQ(list.LastIndex(), 1);
        if (c.newCurrentIndex >= 0) {
            EXPECT_EQ(list.Current()->value, c.left[c.newCurrentIndex]);
        }
        EXPECT_EQ(Values(list), c.left);
        // After deleting the last record the list can still grow at its end.
        list.ItemAt(list.LastIndex());
        const Rec r{9};
        list.InsertAfter(&r);
        EXPECT_EQ(Values(list).back(), 9);
    }
}

TEST(RecordList, DeletingTheOnlyRecordEmptiesTheList) {
    RecordList<Rec> list;
    Fill(list, {5});
    list.DeleteCurrent();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(list.LastIndex(), -1);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
}

TEST(RecordList, ItemAtMovesTheCursorFromAnywhere) {
    RecordList<Rec> list;
    Fill(list, {10, 11, 12, 13, 14, 15});
    list.Reset();
    EXPECT_EQ(list.ItemAt(0)->value, 10);
    // Forward, backward, to the far end and back again, from every kind of start.
    for (int index : {3, 1, 5, 0, 4, 4, 2}) {
        ASSERT_NE(list.ItemAt(index), nullptr);
        EXPECT_EQ(list.Current()->value, 10 + index);
        EXPECT_EQ(list.CurrentIndex(), index);
    }
    // Outside the list: none, and the cursor stays.
    EXPECT_EQ(list.ItemAt(list.LastIndex() + 1), nullptr);
    EXPECT_EQ(list.ItemAt(-1), nullptr);
    EXPECT_EQ(list.CurrentIndex(), 2);
    // Pointers handed out stay valid while other records are inserted.
    Rec* third = list.ItemAt(2);
    const Rec r{99};
    list.InsertFirst(&r);
    EXPECT_EQ(third->value, 12);
    EXPECT_EQ(list.ItemAt(3), third);
}

TEST(RecordList, ClearEmptiesAndTheListIsReusable) {
    RecordList<Rec> list;
    Fill(list, {1, 2, 3});
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(list.LastIndex(), -1);
    Fill(list, {4});
    EXPECT_EQ(Values(list), (std::vector<int>{4}));
}

}  // namespace
}  // namespace lab
