#pragma once
// Lends the leaderboard service what it borrows from the match flow above it: the fetch period of
// the remote values, the round controller's one-time merge and, on the embedded database, the
// season's rivals.
namespace quorvix {

void ConnectLeaderboardToMatchFlow(bool embeddedDatabase);

}  // namespace quorvix
