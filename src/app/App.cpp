// Placeholder translation unit until the game's boot code lands.
namespace pw {}
