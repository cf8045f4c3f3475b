-- Indexes of the demonstration database, built after its rows are written.

CREATE INDEX Companies_Name ON Companies (_Name);
CREATE INDEX Companies_Created ON Companies (_Created);
CREATE INDEX Companies_Parent ON Companies (_fkCompanies_Parent);
CREATE INDEX Sites_Companies ON Sites (_fkCompanies);
CREATE INDEX Sites_Town ON Sites (_Town);

-- The company notes are searched word by word; the site notes have no text index.
CREATE TEXT INDEX Companies_Notes ON Companies (_Notes);
