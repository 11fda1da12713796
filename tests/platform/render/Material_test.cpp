/*
 * Checks that a library hands out one shared material per name, that transparency follows alpha or
 * an explicit flag, and that a texture's revision grows when its pixels are replaced.
 */
#include <gtest/gtest.h>

#include "platform/render/MaterialLibrary.h"

namespace qv {
namespace {

TEST(MaterialLibraryTest, OneNameOneSharedMaterial) {
  MaterialLibrary library;
  auto tile = library.GetOrCreate("HexTile_03", Color::Rgb255(120, 220, 200));
  auto again = library.GetOrCreate("HexTile_03", colors::red);
  EXPECT_EQ(tile, again);
  EXPECT_EQ(again->BaseColor(), Color::Rgb255(120, 220, 200));  // the first colour stays
  // The change is made through one handle and read back through Find, which shows that the library
  // shares the object and does not copy it.
  tile->SetColor(Material::kBaseColor, colors::white);
  EXPECT_EQ(library.Find("HexTile_03")->BaseColor(), colors::white);
  EXPECT_EQ(library.Find("Missing"), nullptr);
  library.GetOrCreate("Body_00");
  // Names come back sorted, not in order of creation, and the failed lookup of "Missing" has added
  // no entry.
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Body_00", "HexTile_03"}));
}

TEST(MaterialTest, FadingTheBaseAlphaMakesItTransparent) {
  Material material("Cell");
  EXPECT_FALSE(material.IsTransparent());
  material.SetColor(Material::kBaseColor, colors::white.WithAlpha(0.5f));
  EXPECT_TRUE(material.IsTransparent());
  material.SetColor(Material::kBaseColor, colors::white);
  EXPECT_FALSE(material.IsTransparent());
  // The base colour is opaque again here, so the flag alone is enough.
  material.SetTransparent(true);
  EXPECT_TRUE(material.IsTransparent());
}

TEST(MaterialTest, UnknownColourPropertiesChangeNothing) {
  Material material("Cell", colors::green);
  material.SetColor("_EmissionColor", colors::red);
  EXPECT_EQ(material.BaseColor(), colors::green);
  EXPECT_FALSE(material.HasColor("_EmissionColor"));
}

TEST(TextureTest, NewPixelsRaiseTheRevision) {
  Texture texture("Face_01", Bitmap(4, 4, {255, 0, 0, 255}));
  const uint64_t before = texture.Revision();
  // The new image also has another size, and the texture takes its dimensions from it.
  texture.SetImage(Bitmap(8, 2));
  EXPECT_GT(texture.Revision(), before);
  EXPECT_EQ(texture.Width(), 8);
}

}  // namespace
}  // namespace qv
