/*
 * Fills one leaderboard row. SetData keeps its own copy of the record and RefreshCellView draws
 * from that copy, so a refresh can be repeated without new data. Widgets left unassigned are
 * skipped, and one flag switches both the icon and the amount between trophies and level.
 */
#include "online/LeaderboardCellView.h"

#include <cmath>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(LeaderboardCellView, fields.Add("txtRank", &LeaderboardCellView::txtRank)
                                      .Add("listImageTop", &LeaderboardCellView::listImageTop)
                                      .Add("txtName", &LeaderboardCellView::txtName)
                                      .Add("goImageTrophy", &LeaderboardCellView::goImageTrophy)
                                      .Add("goImageLevel", &LeaderboardCellView::goImageLevel)
                                      .Add("txtAmount", &LeaderboardCellView::txtAmount));

// The negated comparison also catches NaN, and the upper bound keeps the integer casts in range.
std::string LeaderboardCellView::LevelText(double level) {
  // A record whose level did not parse carries the lowest double: it has no level to show.
  if (!(level >= 0) || level > std::numeric_limits<int32_t>::max()) return "-";
  // A hair above the value, so that 2.3 (229.99999... hundredths in binary) shows 30 %, not 29 %.
  const auto hundredths = static_cast<int64_t>(std::floor(level * 100 + 1e-6));
  // The percentage is not padded: 5.07 makes 507 hundredths and reads "5 - 7%".
  return std::to_string(static_cast<int64_t>(std::floor(level + 1e-9))) + " - " + std::to_string(hundredths % 100) +
         "%";
}

void LeaderboardCellView::SetData(const LeaderboardScrollData& rowData) {
  data = rowData;
  RefreshCellView();
}

void LeaderboardCellView::RefreshCellView() {
  const int32_t rank = data.rank;
  for (size_t medal = 0; medal < listImageTop.size(); ++medal) {
    // Medal 0 stands for rank 1, so rank 2 lights index 1 alone; ranks of 0 or below light none.
    if (listImageTop[medal]) listImageTop[medal]->SetActive(rank == static_cast<int32_t>(medal) + 1);
  }
  if (txtRank) {
    // A medal replaces the number for ranks 1 to 3; an unranked row still shows its dash.
    const bool medalShown = rank >= 1 && rank <= 3;
    txtRank->gameObject().SetActive(!medalShown);
    txtRank->text = rank <= 0 ? "-" : std::to_string(rank);
  }
  // Escaped so that markup typed into a user name appears as plain characters.
  if (txtName) txtName->text = qv::RichText::Escape(data.userScore.Username);
  if (goImageTrophy) goImageTrophy->SetActive(!data.isOrderByLevel);
  if (goImageLevel) goImageLevel->SetActive(data.isOrderByLevel);
  if (txtAmount) {
    txtAmount->text = data.isOrderByLevel ? LevelText(data.userScore.Level) : std::to_string(data.userScore.Trophy);
  }
}

}  // namespace quorvix
