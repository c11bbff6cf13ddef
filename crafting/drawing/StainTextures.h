#pragma once

/// The texture generator "StainBlob": a splash of dirt, a disc whose edge wobbles with a few lobes and
/// a grain inside. Parameters: color, background, radius (fraction of the texture), lobes, wobble
/// (fraction of the radius), grain (0..1, how much the colour varies inside), seed. Registered by the
/// drawing module's type list.
class StainTextures
{
  public:
    static void RegisterGenerators();
};
