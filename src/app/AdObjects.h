#pragma once
// The game scene's ad objects: the facade with the simulated networks behind its adapters, the
// banner driver, the banner frame and the canvas that draws the ads a network shows.
namespace pw {

struct AdAssets;
class Ads;

/// Builds them in the active scene (each survives scene loads; copies built by a reloaded scene
/// remove themselves). Returns the facade.
Ads* BuildAdObjects(const AdAssets& assets);

}  // namespace pw
