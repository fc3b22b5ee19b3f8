// The game library grows with each subsystem; this keeps it a valid archive until the first lands.
namespace sl::game {
const char* LibraryName() { return "sixlanes-game"; }
}  // namespace sl::game
