// The caption table. The translations are ours; rows 64, 72, 77, 85, 86 and 87 stay
// English in every column, and only French has the upper heading line of row 81.

#include "model/report_captions.h"

#include <array>

namespace veld {

namespace {

using CaptionSet = std::array<std::string, kLanguageCount>;

// The table is indexed first by caption row and then by language. A row's place in the initializer
// is its number; the numbers in the comments only help the reader. Inserting or removing a row in
// the middle would shift the later ones away from the CaptionRow values in the header, so the two
// must change together. The four columns follow kLanguageEnglish to kLanguageGerman, 0 to 3.
// Leaving out a row at the end still compiles and gives empty strings there, whereas one too many
// is a compile error. Blanks at either end of a caption are part of its text.
const std::array<CaptionSet, kCaptionRows>& CaptionTable() {
  // Built once on first use; never changed.
  static const std::array<CaptionSet, kCaptionRows> table = {{
      /* 0 */ {"WELL TEST ANALYSIS", "ANALYSE D'ESSAI DE PUITS", "ANALISI DELLA PROVA IN POZZO",
               "AUSWERTUNG DES BRUNNENTESTS"},
      /* 1 */ {"Prepared By:", "Préparé par:", "Preparato da:", "Erstellt von:"},
      /* 2 */ {"Prepared For:", "Préparé pour:", "Preparato per:", "Erstellt für:"},
      /* 3 */ {"Project:  ", "Projet:  ", "Progetto:  ", "Projekt:  "},
      /* 4 */ {"Location:  ", "Lieu:  ", "Località:  ", "Standort:  "},
      /* 5 */ {"Data Set:  ", "Jeu de données:  ", "Insieme di dati:  ", "Datensatz:  "},
      /* 6 */ {"Date:  ", "Date:  ", "Data:  ", "Datum:  "},
      /* 7 */ {"Time:  ", "Heure:  ", "Ora:  ", "Uhrzeit:  "},
      /* 8 */
      {"PROJECT INFORMATION", "INFORMATIONS SUR LE PROJET", "INFORMAZIONI SUL PROGETTO",
       "PROJEKTINFORMATIONEN"},
      /* 9 */ {"Company:  ", "Société:  ", "Società:  ", "Firma:  "},
      /* 10 */ {"Client:  ", "Client:  ", "Cliente:  ", "Auftraggeber:  "},
      /* 11 */ {"Test Date:  ", "Date de l'essai:  ", "Data della prova:  ", "Testdatum:  "},
      /* 12 */ {"Test Well:  ", "Puits d'essai:  ", "Pozzo di prova:  ", "Testbrunnen:  "},
      /* 13 */ {"Obs. Well:  ", "Puits d'obs.:  ", "Pozzo di oss.:  ", "Beob.-Brunnen:  "},
      /* 14 */ {"AQUIFER DATA", "DONNÉES DE L'AQUIFÈRE", "DATI DELL'ACQUIFERO", "GRUNDWASSERLEITERDATEN"},
      /* 15 */
      {"Saturated Thickness:  ", "Épaisseur saturée:  ", "Spessore saturo:  ",
       "Wassererfüllte Mächtigkeit:  "},
      /* 16 */
      {"Anisotropy Ratio (Kz/Kr):  ", "Rapport d'anisotropie (Kz/Kr):  ",
       "Rapporto di anisotropia (Kz/Kr):  ", "Anisotropieverhältnis (Kz/Kr):  "},
      /* 17 */
      {"Aquitard Thickness (b'):  ", "Épaisseur de l'aquitard (b'):  ", "Spessore dell'acquitardo (b'):  ",
       "Mächtigkeit des Geringleiters (b'):  "},
      /* 18 */
      {"Aquitard Thickness (b\"):  ", "Épaisseur de l'aquitard (b\"):  ", "Spessore dell'acquitardo (b\"):  ",
       "Mächtigkeit des Geringleiters (b\"):  "},
      /* 19 */
      {"Slab Block Thickness:  ", "Épaisseur des blocs en dalle:  ", "Spessore dei blocchi a lastra:  ",
       "Dicke der Plattenblöcke:  "},
      /* 20 */
      {"Spherical Block Diameter:  ", "Diamètre des blocs sphériques:  ", "Diametro dei blocchi sferici:  ",
       "Durchmesser der Kugelblöcke:  "},
      /* 21 */
      {"Fracture Length:  ", "Longueur de la fracture:  ", "Lunghezza della frattura:  ", "Kluftlänge:  "},
      /* 22 */
      {"Fracture Radius:  ", "Rayon de la fracture:  ", "Raggio della frattura:  ", "Kluftradius:  "},
      /* 23 */
      {"Trench Length:  ", "Longueur de la tranchée:  ", "Lunghezza della trincea:  ", "Grabenlänge:  "},
      /* 24 */ {"WELL DATA", "DONNÉES DES PUITS", "DATI DEI POZZI", "BRUNNENDATEN"},
      /* 25 */ {"Pumping Wells", "Puits de pompage", "Pozzi di pompaggio", "Förderbrunnen"},
      /* 26 */ {"Observation Wells", "Puits d'observation", "Pozzi di osservazione", "Beobachtungsbrunnen"},
      /* 27 */ {"Well Name", "Nom du puits", "Nome del pozzo", "Brunnenname"},
      /* 28 */
      {"Initial Displacement:  ", "Déplacement initial:  ", "Spostamento iniziale:  ",
       "Anfangsauslenkung:  "},
      /* 29 */
      {"Static Water Column Height:  ", "Hauteur de la colonne d'eau statique:  ",
       "Altezza della colonna d'acqua statica:  ", "Höhe der statischen Wassersäule:  "},
      /* 30 */
      {"Casing Radius:  ", "Rayon du tubage:  ", "Raggio del rivestimento:  ", "Verrohrungsradius:  "},
      /* 31 */ {"Well Radius:  ", "Rayon du puits:  ", "Raggio del pozzo:  ", "Brunnenradius:  "},
      /* 32 */
      {"Well Skin Radius:  ", "Rayon de la zone de skin:  ", "Raggio della zona di skin:  ", "Skinradius:  "},
      /* 33 */ {"Screen Length:  ", "Longueur de la crépine:  ", "Lunghezza del filtro:  ", "Filterlänge:  "},
      /* 34 */
      {"Total Well Penetration Depth:  ", "Profondeur totale de pénétration:  ",
       "Profondità totale di penetrazione:  ", "Gesamte Eindringtiefe:  "},
      /* 35 */
      {"Gravel Pack Porosity:  ", "Porosité du massif filtrant:  ", "Porosità del dreno in ghiaia:  ",
       "Porosität der Kiesschüttung:  "},
      /* 36 */ {"SOLUTION", "SOLUTION", "SOLUZIONE", "LÖSUNG"},
      /* 37 */
      {"Aquifer Model:  ", "Modèle d'aquifère:  ", "Modello di acquifero:  ", "Grundwasserleitermodell:  "},
      /* 38 */
      {"Solution Method:  ", "Méthode de solution:  ", "Metodo di soluzione:  ", "Lösungsverfahren:  "},
      /* 39 */
      {"Step Test Model:  ", "Modèle d'essai par paliers:  ", "Modello di prova a gradini:  ",
       "Stufentestmodell:  "},
      /* 40 */ {"Time", "Temps", "Tempo", "Zeit"},
      /* 41 */ {"   Rate (Q) in ", "   Débit (Q) en ", "   Portata (Q) in ", "   Förderrate (Q) in "},
      /* 42 */
      {"Diagnostic Statistics", "Statistiques de diagnostic", "Statistiche diagnostiche",
       "Diagnosestatistik"},
      /* 43 */ {"Estimated Parameters", "Paramètres estimés", "Parametri stimati", "Geschätzte Parameter"},
      /* 44 */ {"Parameter", "Paramètre", "Parametro", "Parameter"},
      /* 45 */ {"Estimate", "Estimation", "Stima", "Schätzwert"},
      /* 46 */ {"Std. Error", "Erreur type", "Errore std.", "Std.-Fehler"},
      /* 47 */
      {"Parameter Correlations", "Corrélations des paramètres", "Correlazioni dei parametri",
       "Parameterkorrelationen"},
      /* 48 */
      {"Residual Statistics", "Statistiques des résidus", "Statistiche dei residui", "Residuenstatistik"},
      /* 49 */
      {"for weighted residuals", "pour les résidus pondérés", "per i residui pesati",
       "für gewichtete Residuen"},
      /* 50 */ {"Sum of Squares", "Somme des carrés", "Somma dei quadrati", "Quadratsumme"},
      /* 51 */ {"Variance", "Variance", "Varianza", "Varianz"},
      /* 52 */ {"Std. Deviation", "Écart type", "Deviazione std.", "Standardabweichung"},
      /* 53 */ {"Mean", "Moyenne", "Media", "Mittelwert"},
      /* 54 */ {"No. of Residuals", "Nombre de résidus", "N. di residui", "Anzahl Residuen"},
      /* 55 */ {"No. of Estimates", "Nombre d'estimations", "N. di stime", "Anzahl Schätzwerte"},
      /* 56 */ {"Title:  ", "Titre:  ", "Titolo:  ", "Titel:  "},
      /* 57 */
      {"PUMPING WELL DATA", "DONNÉES DES PUITS DE POMPAGE", "DATI DEI POZZI DI POMPAGGIO",
       "FÖRDERBRUNNENDATEN"},
      /* 58 */
      {"No. of pumping wells:  ", "Nombre de puits de pompage:  ", "N. di pozzi di pompaggio:  ",
       "Anzahl Förderbrunnen:  "},
      /* 59 */ {"Pumping Well No. ", "Puits de pompage n° ", "Pozzo di pompaggio n. ", "Förderbrunnen Nr. "},
      /* 60 */ {"X Location:  ", "Position X:  ", "Posizione X:  ", "X-Koordinate:  "},
      /* 61 */ {"Y Location:  ", "Position Y:  ", "Posizione Y:  ", "Y-Koordinate:  "},
      /* 62 */ {"Fully Penetrating Well", "Puits complet", "Pozzo completo", "Vollkommener Brunnen"},
      /* 63 */
      {"Partially Penetrating Well", "Puits incomplet", "Pozzo incompleto", "Unvollkommener Brunnen"},
      /* 64 */ {"Horizontal Well", "Horizontal Well", "Horizontal Well", "Horizontal Well"},
      /* 65 */
      {"Depth to Top of Screen:  ", "Profondeur du haut de la crépine:  ",
       "Profondità della sommità del filtro:  ", "Tiefe der Filteroberkante:  "},
      /* 66 */
      {"Depth to Bottom of Screen:  ", "Profondeur du bas de la crépine:  ",
       "Profondità della base del filtro:  ", "Tiefe der Filterunterkante:  "},
      /* 67 */
      {"No. of pumping periods:  ", "Nombre de périodes de pompage:  ", "N. di periodi di pompaggio:  ",
       "Anzahl Förderperioden:  "},
      /* 68 */
      {"Pumping Period Data", "Données des périodes de pompage", "Dati dei periodi di pompaggio",
       "Daten der Förderperioden"},
      /* 69 */ {"Rate", "Débit", "Portata", "Förderrate"},
      /* 70 */
      {"OBSERVATION WELL DATA", "DONNÉES DES PUITS D'OBSERVATION", "DATI DEI POZZI DI OSSERVAZIONE",
       "BEOBACHTUNGSBRUNNENDATEN"},
      /* 71 */
      {"No. of observation wells:  ", "Nombre de puits d'observation:  ", "N. di pozzi di osservazione:  ",
       "Anzahl Beobachtungsbrunnen:  "},
      /* 72 */
      {"Radial distance from", "Radial distance from", "Radial distance from", "Radial distance from"},
      /* 73 */
      {"SLUG TEST WELL DATA", "DONNÉES DU PUITS D'ESSAI SLUG", "DATI DEL POZZO DELLA PROVA SLUG",
       "SLUG-TEST-BRUNNENDATEN"},
      /* 74 */
      {"Observation Well No. ", "Puits d'observation n° ", "Pozzo di osservazione n. ",
       "Beobachtungsbrunnen Nr. "},
      /* 75 */ {"Piezometer", "Piézomètre", "Piezometro", "Piezometer"},
      /* 76 */
      {"Piezometer Depth:  ", "Profondeur du piézomètre:  ", "Profondità del piezometro:  ",
       "Piezometertiefe:  "},
      /* 77 */ {"Constant head:  ", "Constant head:  ", "Constant head:  ", "Constant head:  "},
      /* 78 */
      {"No. of Observations:  ", "Nombre d'observations:  ", "N. di osservazioni:  ",
       "Anzahl Beobachtungen:  "},
      /* 79 */ {"Observation Data", "Données d'observation", "Dati di osservazione", "Beobachtungsdaten"},
      /* 80 */ {"Displacement", "niveau", "Spostamento", "Absenkung"},
      /* 81 */ {"", "Différence de", "", ""},
      /* 82 */
      {"Corrected Casing Radius (Bouwer-Rice Method):  ",
       "Rayon de tubage corrigé (méthode de Bouwer-Rice):  ",
       "Raggio del rivestimento corretto (metodo di Bouwer-Rice):  ",
       "Korrigierter Verrohrungsradius (Methode Bouwer-Rice):  "},
      /* 83 */
      {"Corrected Casing Radius (Butler Method):  ", "Rayon de tubage corrigé (méthode de Butler):  ",
       "Raggio del rivestimento corretto (metodo di Butler):  ",
       "Korrigierter Verrohrungsradius (Methode Butler):  "},
      /* 84 */ {"", "", "", ""},
      /* 85 */ {"Pumping Test", "Pumping Test", "Pumping Test", "Pumping Test"},
      /* 86 */ {"Constant-Head Test", "Constant-Head Test", "Constant-Head Test", "Constant-Head Test"},
      /* 87 */ {"Slug Test", "Slug Test", "Slug Test", "Slug Test"},
      /* 88 */
      {"VISUAL ESTIMATION RESULTS", "RÉSULTATS DE L'ESTIMATION VISUELLE", "RISULTATI DELLA STIMA VISUALE",
       "ERGEBNISSE DER VISUELLEN ANPASSUNG"},
      /* 89 */
      {"AUTOMATIC ESTIMATION RESULTS", "RÉSULTATS DE L'ESTIMATION AUTOMATIQUE",
       "RISULTATI DELLA STIMA AUTOMATICA", "ERGEBNISSE DER AUTOMATISCHEN ANPASSUNG"},
      /* 90 */
      {"STEP TEST ANALYSIS RESULTS", "RÉSULTATS DE L'ANALYSE DE L'ESSAI PAR PALIERS",
       "RISULTATI DELL'ANALISI DELLA PROVA A GRADINI", "ERGEBNISSE DER STUFENTESTAUSWERTUNG"},
      /* 91 */
      {"Well Efficiency:  ", "Rendement du puits:  ", "Efficienza del pozzo:  ", "Brunnenwirkungsgrad:  "},
      /* 92 */ {"NOTES", "NOTES", "NOTE", "ANMERKUNGEN"},
  }};
  // Handing out a reference avoids copying 93 rows of four strings for each caption looked up. The
  // table is a function-local static, so it stays in place after the call, and the references
  // ReportCaption passes on remain valid until the statics are destroyed at program exit.
  return table;
}

// ReportCaption and LanguageName return references, so their out-of-range answer has to be a
// string object that outlives the call. Returning a literal "" from them would bind the reference
// to a temporary that is gone before the caller reads it. Both share this one constant string
// instead.
const std::string& EmptyText() {
  static const std::string str;  // the text of a row that has none
  return str;
}

}  // namespace

// Maps every int to a valid column of the caption table: 3 stays 3, while 4 and -1 both become 0.
// Applying it twice changes nothing, so a caller may pass an index that was already checked. The
// argument is taken by value, so the caller's own setting keeps its out-of-range number.
int CheckedLanguage(int nLanguage) {
  // Both bounds matter, because ReportCaption casts the result to an unsigned index: a -1 let
  // through here would turn into a huge subscript.
  return nLanguage >= 0 && nLanguage < kLanguageCount ? nLanguage : kLanguageEnglish;
}

// The two arguments fail differently. A bad row has no sensible substitute and gives the empty
// text, but a bad language still gives a readable English caption: row 30 with language 7 returns
// "Casing Radius:  ", while row 93 returns the empty text in any language. The row is a plain int,
// so the unscoped CaptionRow values can be passed without a cast.
const std::string& ReportCaption(int nRow, int nLanguage) {
  // This test has to come before the lookup, since operator[] of std::array does no range check.
  // The last valid row is 92, one below kCaptionRows.
  if (nRow < 0 || nRow >= kCaptionRows) return EmptyText();
  // Row first, language second: kCapTime (7) with kLanguageGerman (3) reads entry 3 of row 7,
  // "Uhrzeit:  ". The casts to an unsigned index are sound only because the row was tested above
  // and CheckedLanguage has brought the column into 0..3.
  return CaptionTable()[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(CheckedLanguage(nLanguage))];
}

// Unlike ReportCaption, this does not fall back to English: index 4 gives the empty text, not
// "English", so a caller that wants the fallback must pass the index through CheckedLanguage
// first. The names themselves are in English whatever language is chosen.
const std::string& LanguageName(int nLanguage) {
  // The order must match the kLanguage constants, because the position is the index that
  // LanguageIndexFromName returns. The spelling matters as well, since that function compares
  // whole names. If kLanguageCount grew without a name added here, the new entry would be an empty
  // string.
  static const std::array<std::string, kLanguageCount> names = {"English", "French", "Italian", "German"};
  if (nLanguage < 0 || nLanguage >= kLanguageCount) return EmptyText();
  // The reference points into the static array, so it stays valid after the call, just like the
  // captions.
  return names[static_cast<std::size_t>(nLanguage)];
}

// The inverse of LanguageName, found by trying each index in turn: "German" gives 3, while
// "german" with nCurrent 1 gives 1. The result does not tell a caller whether the name was found,
// because a match with the current language and no match at all both return nCurrent.
int LanguageIndexFromName(const std::string& strName, int nCurrent) {
  // The loop stays within the valid indexes, so LanguageName never answers with its out-of-range
  // empty text here. An empty strName therefore matches none of the four names and ends at the
  // fallback below.
  for (int i = 0; i < kLanguageCount; ++i)
    if (LanguageName(i) == strName) return i;
  // nCurrent comes back as it was given, without a range check: an unknown name with nCurrent 7
  // returns 7. ReportCaption copes with such an index by using English, but code that subscripts
  // its own array with the result needs CheckedLanguage first.
  return nCurrent;
}

}  // namespace veld
