/*
 * Tests a rectangle-packing tree. setRect gives a node its area. pack(w, h) returns the node that
 * takes a w x h rectangle, or null when none can. splitArea cuts a node into two children. An
 * exact fit marks the leaf occupied, and no later request can use it. Requests that are too wide,
 * too high or negative return null.
 */
#include "framework/image/TSpritePacker.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TSpritePacker, TextForm) {
    TSpritePacker node;
    node.setRect(1, 2, 3, 4);
    EXPECT_EQ(node.ToString(), "rect : 1 2 3 4");
}

// Size 10 x 20 equals the node's own width and height, so the node itself is returned and no
// children are made. Width 11, height 21 or width -1 do not fit.
TEST(TSpritePacker, AnExactFitTakesTheLeaf) {
    TSpritePacker node;
    node.setRect(5, 6, 10, 20);
    EXPECT_EQ(node.pack(11, 5), nullptr);
    EXPECT_EQ(node.pack(5, 21), nullptr);
    EXPECT_EQ(node.pack(-1, 5), nullptr);
    EXPECT_EQ(node.pack(10, 20), &node);
    EXPECT_EQ(node.occupied, 1);
    EXPECT_EQ(node.pack(1, 1), nullptr);
    EXPECT_EQ(node.childNode1, nullptr);
}

// Worked in a 100 x 50 node. For 30 x 40 the spare width of 70 exceeds the spare height of 10, so
// the cut is vertical at x = 30. For 90 x 10 the spare height of 40 exceeds the spare width of 10,
// so the cut is horizontal at y = 10. For 60 x 10 both spares are 40, and the expected cut is
// horizontal.
TEST(TSpritePacker, SplitCutsAlongTheSideWithMoreRoom) {
    struct Case {
        int32_t w, h;
        const char* child1;
        const char* child2;
    };
    // A node of 100 x 50 at (0, 0).
    for (const Case& c : {Case{30, 40, "rect : 0 0 30 50", "rect : 30 0 70 50"},
                          Case{90, 10, "rect : 0 0 100 10", "rect : 0 10 100 40"},
                          Case{60, 10, "rect : 0 0 100 10", "rect : 0 10 100 40"}}) {
        TSpritePacker node;
        node.setRect(0, 0, 100, 50);
        node.splitArea(c.w, c.h);
        ASSERT_TRUE(node.childNode1 && node.childNode2);
        EXPECT_EQ(node.childNode1->ToString(), c.child1) << c.w << "x" << c.h;
        EXPECT_EQ(node.childNode2->ToString(), c.child2) << c.w << "x" << c.h;
    }
}

// Four 10 x 10 pieces fill 20 x 20 exactly, so a fifth 1 x 1 request finds no room. Each piece
// must lie on a multiple of 10. Since the four cell counts sum to 4 and multiply to 1, every cell
// is taken exactly once.
TEST(TSpritePacker, RectanglesFillTheAreaWithoutOverlapping) {
    TSpritePacker root;
    root.setRect(0, 0, 20, 20);
    TSpritePacker* first = root.pack(10, 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 0);
    TSpritePacker* second = root.pack(10, 10);
    TSpritePacker* third = root.pack(10, 10);
    TSpritePacker* fourth = root.pack(10, 10);
    ASSERT_TRUE(second && third && fourth);
    EXPECT_EQ(root.pack(1, 1), nullptr);
    int covered[2][2] = {};
    for (const TSpritePacker* node : {first, second, third, fourth}) {
        EXPECT_EQ(node->x % 10, 0);
        EXPECT_EQ(node->y % 10, 0);
        covered[node->y / 10][node->x / 10] += 1;
    }
    EXPECT_EQ(covered[0][0] + covered[0][1] + covered[1][0] + covered[1][1], 4);
    EXPECT_EQ(covered[0][0] * covered[0][1] * covered[1][0] * covered[1][1], 1);
}

// Zero-sized requests must return a node rather than split forever. The full 8 x 4 request is
// still expected to succeed after them.
TEST(TSpritePacker, EmptyRectanglesTerminate) {
    TSpritePacker root;
    root.setRect(0, 0, 8, 4);
    EXPECT_NE(root.pack(0, 0), nullptr);
    EXPECT_NE(root.pack(0, 4), nullptr);
    EXPECT_NE(root.pack(8, 4), nullptr);
}

} // namespace
