// The city's textures (base/textures/city/) and the materials that name them.
#pragma once

#include "cityMesh.h"

#include <string>

// Writes every city texture under `base`. False (with a message) on a write failure.
bool writeCityTextures(const std::string& base);

constexpr int cityFacades = 6;   // styles: 0 to 3 offices and flats, 4 old brick, 5 warehouse

// Material indices of the visual city, in the fixed order they are added to a model.
struct CityMaterials {
    int roadLines, asphalt, pavement, facade[cityFacades], roof, barrier, lampPost, lampHead, sign[2], metal, shopFront,
        grass, leaves, water;
};
CityMaterials addCityMaterials(CityMesh& mesh);

constexpr float facadeRepeat = 32.0f;   // map units of facade per texture width and height
constexpr float roadRepeat = 16.0f;     // map units of road along the street per texture width
