#pragma once

namespace assetgen {
class Pack;
}

namespace assetgen::art {

// "images/iconGrid.png": 150 x 150 cells, ten to a row; per character the usual
// face and the losing face.
void generateIconGrid(Pack& pack);

}  // namespace assetgen::art
