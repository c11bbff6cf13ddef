#pragma once

/// The shaders of the crafting table: the crafted model, the paper roll, the peel layer and the spray
/// can. Their names and the material values they read are the contract with the authored materials
/// (see ShaderLibrary for the names).
class CraftShaders
{
  public:
    /// Registers the four shaders (registering again replaces them in place).
    static void Register();
};
