/*
 * Walks the free-play story scene by scene and checks which scene follows each.
 */
#include <gtest/gtest.h>

#include "app/StoryOrder.h"

namespace {

TEST(StoryOrder, FollowsTheFreePlayStory) {
    g_isStoryFirstEnter = true;
    EXPECT_EQ(nextSceneInStory(GameWelcome), GameStory);
    // Leaving the story the first time leads to the spa and clears the flag, so the same call next
    // gives the map.
    EXPECT_EQ(nextSceneInStory(GameStory), GameSpa);
    EXPECT_FALSE(g_isStoryFirstEnter);
    EXPECT_EQ(nextSceneInStory(GameStory), GameMap) << "every later exit of the story";
    EXPECT_EQ(nextSceneInStory(GameSpa), GameMakeup);
    EXPECT_EQ(nextSceneInStory(GameMakeup), GameDressUp);
    EXPECT_EQ(nextSceneInStory(GameDressUp), GameShow);
    EXPECT_EQ(nextSceneInStory(GameShow), GameTraining);
    EXPECT_EQ(nextSceneInStory(GameTraining), GameVivazovor);
    for (GameNumber stays : {GameVivazovor, GameEvaluation, GameActing, GameMap}) {
        EXPECT_EQ(nextSceneInStory(stays), stays);
    }
    // The flag is global, so it is set back.
    g_isStoryFirstEnter = true;
}

}  // namespace
