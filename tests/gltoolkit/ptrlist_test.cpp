// CXPtrList against a std::list model over a repeatable random sequence of operations, plus the
// cases that must not crash: head, tail and stepping on an empty list or a null position.
#include <gtest/gtest.h>

#include <list>
#include <random>
#include <vector>

#include "gltoolkit/xptrlist.h"

namespace {

// Makes a distinct marker value from a number; the tests compare these pointers and never
// dereference them.
void* P(uintptr_t v) { return reinterpret_cast<void*>(v); }

// The model: data values in order, with the list's position for each.
struct Entry {
    void* data;
    // The handle the list returned on insertion. It must go on naming this node while others come
    // and go, since later steps pass it back to the list.
    XPOSITION pos;
};

// Compares counts, ends and every node, walking forwards and then backwards so that a wrong link
// in either direction shows. An ASSERT here only leaves this helper, so the caller has to check
// for fatal failures itself.
void ExpectSame(const CXPtrList& list, const std::list<Entry>& model, int step) {
    ASSERT_EQ(list.GetCount(), long(model.size())) << "step " << step;
    ASSERT_EQ(list.IsEmpty() != 0, model.empty()) << "step " << step;
    if (model.empty()) {
        ASSERT_EQ(list.GetHeadHandle(), nullptr) << "step " << step;
        ASSERT_EQ(list.GetTailHandle(), nullptr) << "step " << step;
        return;
    }
    ASSERT_EQ(list.GetHeadHandle(), model.front().pos) << "step " << step;
    ASSERT_EQ(list.GetTailHandle(), model.back().pos) << "step " << step;
    ASSERT_EQ(list.GetHead(), model.front().data) << "step " << step;
    ASSERT_EQ(list.GetTail(), model.back().data) << "step " << step;
    XPOSITION pos = list.GetHeadHandle();
    for (const Entry& e : model) {
        ASSERT_EQ(pos, e.pos) << "step " << step;
        // GetNext returns the data at pos and moves pos on, so the next round compares the
        // following handle; after the last node pos must be null.
        ASSERT_EQ(list.GetNext(pos), e.data) << "step " << step;
    }
    ASSERT_EQ(pos, nullptr) << "step " << step;
    pos = list.GetTailHandle();
    for (auto it = model.rbegin(); it != model.rend(); ++it) {
        ASSERT_EQ(pos, it->pos) << "step " << step;
        ASSERT_EQ(list.GetPrev(pos), it->data) << "step " << step;
    }
    ASSERT_EQ(pos, nullptr) << "step " << step;
}

TEST(PtrList, MatchesAStdListModel) {
    // The fixed seed makes a failing step number reproducible, as the standard defines the output
    // of mt19937.
    std::mt19937 rng(7u);
    CXPtrList list;
    std::list<Entry> model;
    uintptr_t next = 1;
    // Needs a non-empty model, because the remainder by size would otherwise divide by zero; each
    // caller tests for that first.
    auto pick = [&](std::list<Entry>::iterator& it) {
        it = model.begin();
        std::advance(it, long(rng() % model.size()));
    };
    for (int step = 0; step < 20000; ++step) {
        // Four operations insert (0 to 3) and four remove (4 to 7), so the length drifts up and
        // down instead of growing steadily.
        const unsigned op = rng() % 13;
        std::list<Entry>::iterator it;
        // Values run 1 to 49 and then 0, so null is also stored as ordinary data.
        void* d = P(next++ % 50);  // repeated values exercise Find
        switch (op) {
        case 0: model.push_front({d, list.AddHead(d)}); break;
        case 1: model.push_back({d, list.AddTail(d)}); break;
        case 2:
            // A null position means the head for InsertBefore. An empty model has no other choice;
            // otherwise about one draw in eight takes this path.
            if (model.empty() || rng() % 8 == 0) {
                model.push_front({d, list.InsertBefore(nullptr, d)});
            } else {
                pick(it);
                model.insert(it, {d, list.InsertBefore(it->pos, d)});
            }
            break;
        case 3:
            // Here a null position means the tail, the mirror of case 2.
            if (model.empty() || rng() % 8 == 0) {
                model.push_back({d, list.InsertAfter(nullptr, d)});
            } else {
                pick(it);
                // std::list inserts before the iterator it is given, so the model needs the
                // following one to match an insertion after it.
                model.insert(std::next(it), {d, list.InsertAfter(it->pos, d)});
            }
            break;
        case 4:
            if (model.empty()) {
                ASSERT_EQ(list.RemoveHead(), nullptr);
            } else {
                ASSERT_EQ(list.RemoveHead(), model.front().data);
                model.pop_front();
            }
            break;
        case 5:
            if (model.empty()) {
                ASSERT_EQ(list.RemoveTail(), nullptr);
            } else {
                ASSERT_EQ(list.RemoveTail(), model.back().data);
                model.pop_back();
            }
            break;
        case 6:
        case 7:
            if (model.empty()) {
                ASSERT_EQ(list.RemoveAt(nullptr), nullptr);
            } else {
                pick(it);
                ASSERT_EQ(list.RemoveAt(it->pos), it->data);
                model.erase(it);
            }
            break;
        case 8:
            if (!model.empty()) {
                pick(it);
                list.SetAt(it->pos, d);
                it->data = d;
                ASSERT_EQ(list.GetAt(it->pos), d);
            }
            break;
        case 9: {
            // Runs from -1 to size + 1: with five nodes, -1 to 6, so a negative index and two past
            // the end are tried, and all three must give null.
            const long i = long(rng() % (model.size() + 3)) - 1;
            XPOSITION want = nullptr;
            if (i >= 0 && i < long(model.size())) want = std::next(model.begin(), i)->pos;
            ASSERT_EQ(list.FindIndex(i), want) << "FindIndex(" << i << ")";
            break;
        }
        case 10: {
            // Null searches from the head. A given position is itself excluded, so the model
            // starts at the node behind it.
            XPOSITION after = nullptr;
            auto from = model.begin();
            if (!model.empty() && rng() % 2) {
                pick(it);
                after = it->pos;
                from = std::next(it);
            }
            XPOSITION want = nullptr;
            for (auto f = from; f != model.end(); ++f)
                if (f->data == d) {
                    want = f->pos;
                    break;
                }
            ASSERT_EQ(list.Find(d, after), want);
            break;
        }
        case 11:
            if (!model.empty()) {
                // The reference form writes through.
                pick(it);
                // GetNext changes its argument, so a copy is passed and the handle in the model
                // stays intact.
                XPOSITION pos = it->pos;
                list.GetNext(pos) = d;
                it->data = d;
                ASSERT_EQ(pos, std::next(it) == model.end() ? nullptr : std::next(it)->pos);
            }
            break;
        case 12:
            // Together with the draw of op this clears the list about once in 650 steps, some 30
            // times in the run, leaving room for longer lists in between.
            if (rng() % 50 == 0) {
                list.RemoveAll();
                model.clear();
            }
            break;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSame(list, model, step));
        // Keep the list short enough for the full walk on every step.
        while (model.size() > 60) {
            // Runs after the comparison, so its effect is checked in the next step. A step adds at
            // most one node, so one removal is enough.
            ASSERT_EQ(list.RemoveHead(), model.front().data);
            model.pop_front();
        }
    }
}

TEST(PtrList, OrderAndIndex) {
    CXPtrList list;
    list.AddTail(P(0xA));
    // Kept to show that the handle still names the node at index 2 after AddHead has shifted the
    // order to C, A, B.
    const XPOSITION b = list.AddTail(P(0xB));
    list.AddHead(P(0xC));
    XPOSITION pos = list.GetHeadHandle();
    EXPECT_EQ(list.GetNext(pos), P(0xC));
    EXPECT_EQ(list.GetNext(pos), P(0xA));
    EXPECT_EQ(list.GetNext(pos), P(0xB));
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(list.FindIndex(2), b);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(PtrList, RemovingTheOnlyNodeEmptiesTheList) {
    CXPtrList list;
    const XPOSITION only = list.AddTail(P(1));
    EXPECT_EQ(list.RemoveAt(only), P(1));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHeadHandle(), nullptr);
    EXPECT_EQ(list.GetTailHandle(), nullptr);
    // The emptied list must accept nodes again, and a single node is head and tail at once.
    EXPECT_NE(list.AddHead(P(2)), nullptr);
    EXPECT_EQ(list.GetHeadHandle(), list.GetTailHandle());
}

TEST(PtrList, EmptyListAndNullPositionsNeverCrash) {
    CXPtrList list;
    // Calls through the const reference pick the const overloads, which are separate functions
    // from those that return a writable reference.
    const CXPtrList& clist = list;
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(clist.GetHead(), nullptr);
    EXPECT_EQ(clist.GetTail(), nullptr);
    // Writing through the scratch reference harms no list.
    list.GetHead() = P(99);
    EXPECT_EQ(list.GetCount(), 0);
    // The 99 written above must not show up in a later read from the empty list.
    EXPECT_EQ(list.GetHead(), nullptr);
    XPOSITION pos = nullptr;
    EXPECT_EQ(list.GetNext(pos), nullptr);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(list.GetPrev(pos), nullptr);
    EXPECT_EQ(clist.GetNext(pos), nullptr);
    EXPECT_EQ(clist.GetPrev(pos), nullptr);
    EXPECT_EQ(list.GetAt(nullptr), nullptr);
    EXPECT_EQ(clist.GetAt(nullptr), nullptr);
    list.SetAt(nullptr, P(5));
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveTail(), nullptr);
    EXPECT_EQ(list.RemoveAt(nullptr), nullptr);
    // The null here is the data value to look for, not a position; an empty list has no match.
    EXPECT_EQ(list.Find(nullptr), nullptr);
    EXPECT_EQ(list.FindIndex(0), nullptr);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

// Checked while compiling: making the class copyable stops the build rather than failing a test at
// run time.
static_assert(!std::is_copy_constructible<CXPtrList>::value, "CXPtrList is not copied");
static_assert(!std::is_copy_assignable<CXPtrList>::value, "CXPtrList is not copied");

}  // namespace
