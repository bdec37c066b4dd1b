// An asset whose loading registers further assets under paths, and the clean-up when it fails.
#include <gtest/gtest.h>

#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

struct Part : Asset {
    int size = 0;
};

// Registers one Part per listed size under "<own path>/part<i>"; a size below 0 fails after
// some parts were registered.
struct Kit : Asset {
    std::vector<int> sizes;
    template <class V>
    void Fields(V& v) {
        v("sizes", sizes);
    }
    void OnLoaded(AssetDatabase& db) override {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (sizes[i] < 0) throw FieldError{"sizes", "no negative sizes"};
            auto part = std::make_shared<Part>();
            part->size = sizes[i];
            db.Add(assetPath + "/part" + std::to_string(i), part);
        }
    }
};

TEST(AssetDatabase, AnAssetRegistersItsPartsAndAFailedLoadTakesThemOutAgain) {
    testing_support::TempDir dir;
    Engine engine;
    engine.SetDataPath(dir.str());
    TypeRegistry::Get().RegisterAsset<Kit>("TestKit");
    dir.Write("assets/kits/good.json", R"({"type": "TestKit", "sizes": [3, 5]})");
    dir.Write("assets/kits/bad.json", R"({"type": "TestKit", "sizes": [4, -1]})");

    ASSERT_NE(Assets().Load<Kit>("kits/good"), nullptr);
    auto part = Assets().Load<Part>("kits/good/part1");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->size, 5);
    EXPECT_EQ(part->name, "part1");

    std::string error;
    EXPECT_EQ(Assets().Load<Kit>("kits/bad", &error), nullptr);
    EXPECT_NE(error.find("bad.json"), std::string::npos);
    EXPECT_NE(error.find("sizes"), std::string::npos);
    EXPECT_FALSE(Assets().Contains("kits/bad/part0"));
    EXPECT_FALSE(Assets().Contains("kits/bad"));
    EXPECT_TRUE(Assets().Contains("kits/good/part0"));
}

// A clone owns its own fields: writing them leaves the loaded asset as it was, while the assets
// it refers to stay shared, and the database still hands out the original.
TEST(AssetDatabase, ACloneCopiesItsOwnFieldsAndSharesWhatItRefersTo) {
    struct Holder : Asset {
        int state = 1;
        std::shared_ptr<Part> part;
    };
    Engine engine;
    auto original = std::make_shared<Holder>();
    original->name = "heli";
    original->part = std::make_shared<Part>();
    Assets().Add("units/heli", original);

    std::shared_ptr<Holder> copy = CloneAsset(*original);
    copy->state = 0;
    EXPECT_EQ(original->state, 1);
    EXPECT_EQ(copy->part, original->part);
    EXPECT_EQ(copy->name, "heli(Clone)");
    EXPECT_TRUE(copy->assetPath.empty());
    EXPECT_EQ(Assets().Load<Holder>("units/heli"), original);
}

}  // namespace
}  // namespace engine
